#include "app/FramletRun.h"

#include "app/ApplyLanguage.h"
#include "app/IniFileLocation.h"
#include "app/LocaleRefusal.h"
#include "app/SettingsFile.h"
#include "lang/HelpLauncher.h"

TFramletRun::TFramletRun(TPlatform& platform)
    : Platform(platform),
      Application(platform),
      settingsFile_(std::make_unique<TSettingsFileAccess>(platform.FileSystem)),
      exceptionDisplay_([this](const std::exception& error) { Application.ShowException(error); }) {
  // pfDevice bitmaps (the snapshot, the region) take the display's format.
  SetDeviceFormat(platform.Screen.DisplayFormat());
}

TFramletRun::~TFramletRun() { Application.DestroyForms(); }

void TFramletRun::InitialiseMainModule() {
  AppPaths.ExePath = Platform.FileSystem.ExePath();
  const TExePathParts parts = SplitExePath(AppPaths.ExePath);
  AppPaths.ProgramFolder = parts.ProgramFolder;
  AppPaths.ExeBaseName = parts.ExeBaseName;
  AppPaths.IniFilePath =
      ResolveIniFilePath(MakerFolderName, AppPaths.ExePath, /*copyOldFile=*/true,
                         {Platform.Registry, Platform.Environment, Platform.FileSystem});
  AppPaths.HomeDrive = ResolveHomeDrive(Platform.Environment);
  AppPaths.DefaultPictureFolder = AppPaths.HomeDrive + '\\';

  ::ReadGeneralSettings(*settingsFile_, AppPaths.IniFilePath, AppPaths.DefaultPictureFolder,
                        AppSettings);

  AppPaths.SoundFilePath = AppPaths.ProgramFolder + AppSettings.SoundFileName;
  AppPaths.HelpCommandTemplate = LookUpHelpCommand(Platform.Registry, Platform.Environment);
  DeriveHelpPaths(AppPaths, AppSettings.Language);
}

bool TFramletRun::RunLocaleCheck() {
  return RunLocaleRefusal(Platform.Locale, Platform.MessageBox, Application);
}

void TFramletRun::ValidatePictureFilePath() {
  AppSettings.PictureFilePath = ::ValidatePictureFilePath(
      AppSettings.PictureFilePath, AppPaths.DefaultPictureFolder, Platform.FileSystem);
}

void TFramletRun::ReadMagnifierSettings() {
  ::ReadMagnifierSettings(*settingsFile_, AppPaths.IniFilePath, AppSettings.MagnifierSettings);
}

void TFramletRun::WriteGeneralSettings() {
  try {
    ::WriteGeneralSettings(*settingsFile_, AppPaths.IniFilePath, AppSettings);
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void TFramletRun::WriteMagnifierSettings(int left, int top) {
  try {
    ::WriteMagnifierSettings(*settingsFile_, AppPaths.IniFilePath, AppSettings.SaveSettings,
                             AppSettings.MagnifierSettings, left, top);
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void TFramletRun::ApplyLanguage(UiLanguage language, IMainLanguageTarget& mainWindow) {
  ::ApplyLanguage(language, mainWindow, AppPaths);
}

void TFramletRun::RunHelp() { ::RunHelp(Platform.Processes, AppPaths.HelpCommand); }

void TFramletRun::OpenHelpOnFirstRun() {
  if (!AppSettings.FirstRun) return;
  RunHelp();
  AppSettings.FirstRun = false;
  WriteGeneralSettings();
}

void TFramletRun::ShowException(const std::exception& error) {
  if (exceptionDisplay_) exceptionDisplay_(error);
}
