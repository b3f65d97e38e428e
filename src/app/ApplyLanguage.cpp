#include "app/ApplyLanguage.h"

void ApplyLanguage(UiLanguage language, IMainLanguageTarget& mainWindow, TAppPaths& paths,
                   IHelpViewer* helpViewer) {
  mainWindow.SetMainWindowTexts(MainWindowTexts(language));
  // While the main window is being created the magnifier does not exist
  // yet; it applies its texts itself when it is created.
  if (mainWindow.MagnifierCreated())
    ApplyMagnifierLanguage(language, mainWindow.MagnifierLanguageTarget());
  DeriveHelpPaths(paths, language, helpViewer);
}
