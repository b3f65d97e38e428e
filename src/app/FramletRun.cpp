#include "app/FramletRun.h"

#include "app/ApplyLanguage.h"
#include "app/IniFileLocation.h"
#include "app/LocaleRefusal.h"
#include "app/PosixPaths.h"
#include "app/SettingsFile.h"
#include "app/HelpLauncher.h"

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
  if (Platform.PathRules.Style() == TPathStyle::Posix) {
    DerivePosixPaths();
  } else {
    DeriveWindowsPaths();
  }

  ::ReadGeneralSettings(*settingsFile_, AppPaths.IniFilePath, AppPaths.DefaultPictureFolder,
                        AppSettings);

  AppPaths.SoundFilePath = AppPaths.SoundFolder + AppSettings.SoundFileName;
  // A desktop with its own help viewer has no registered .chm command.
  if (!Platform.HelpViewer)
    AppPaths.HelpCommandTemplate = LookUpHelpCommand(Platform.Registry, Platform.Environment);
  DeriveHelpPaths(AppPaths, AppSettings.Language, Platform.HelpViewer);
}

void TFramletRun::DeriveWindowsPaths() {
  const TExePathParts parts = SplitExePath(AppPaths.ExePath);
  AppPaths.ProgramFolder = parts.ProgramFolder;
  AppPaths.ExeBaseName = parts.ExeBaseName;
  AppPaths.IniFilePath =
      ResolveIniFilePath(MakerFolderName, AppPaths.ExePath, /*copyOldFile=*/true,
                         {Platform.Registry, Platform.Environment, Platform.FileSystem});
  AppPaths.HomeDrive = ResolveHomeDrive(Platform.Environment);
  AppPaths.DefaultPictureFolder = AppPaths.HomeDrive + '\\';
  AppPaths.SoundFolder = AppPaths.ProgramFolder;
}

void TFramletRun::DerivePosixPaths() {
  const TExePathParts parts = SplitPosixExePath(AppPaths.ExePath);
  AppPaths.ProgramFolder = parts.ProgramFolder;
  AppPaths.ExeBaseName = parts.ExeBaseName;
  AppPaths.IniFilePath = ResolvePosixIniFilePath(MakerFolderName, AppPaths.ExePath,
                                                 /*copyOldFile=*/true, Platform.Environment,
                                                 Platform.FileSystem);
  // The user's own folder: an installed program lives where users do not write.
  AppPaths.SoundFolder = PosixSoundFolder(MakerFolderName, AppPaths.ExePath, Platform.Environment);
  // No drives on POSIX systems.
  AppPaths.HomeDrive.clear();
  AppPaths.DefaultPictureFolder =
      PosixDefaultPictureFolder(Platform.Environment, Platform.PathRules.UserPicturesFolder());
}

std::string TFramletRun::WithFinalSeparator(std::string folder) const {
  if (Platform.PathRules.Style() != TPathStyle::Posix) return WithFinalBackslash(std::move(folder));
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool TFramletRun::RunLocaleCheck() {
  return RunLocaleRefusal(Platform.Locale, Platform.MessageBox, Application);
}

void TFramletRun::ValidatePictureFilePath() {
  if (Platform.PathRules.Style() == TPathStyle::Posix) {
    AppSettings.PictureFilePath =
        ValidatePosixPictureFilePath(AppSettings.PictureFilePath, AppPaths.DefaultPictureFolder);
    return;
  }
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
  ::ApplyLanguage(language, mainWindow, AppPaths, Platform.HelpViewer);
}

void TFramletRun::RunHelp() {
  if (Platform.HelpViewer)
    ::RunHelp(*Platform.HelpViewer, AppPaths.HelpFilePath);
  else
    ::RunHelp(Platform.Processes, AppPaths.HelpCommand);
}

void TFramletRun::OpenHelpOnFirstRun() {
  if (!AppSettings.FirstRun) return;
  RunHelp();
  AppSettings.FirstRun = false;
  WriteGeneralSettings();
}

void TFramletRun::ShowException(const std::exception& error) {
  if (exceptionDisplay_) exceptionDisplay_(error);
}
