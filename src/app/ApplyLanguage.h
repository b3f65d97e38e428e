#pragma once
// Putting a language into effect for both windows and the help file.

#include "app/AppPaths.h"
#include "lang/LanguageTexts.h"

// The main window's captions and hint, then the magnifier's when it exists,
// then the help file and command of the language (see DeriveHelpPaths).
void ApplyLanguage(UiLanguage language, IMainLanguageTarget& mainWindow, TAppPaths& paths,
                   IHelpViewer* helpViewer = nullptr);
