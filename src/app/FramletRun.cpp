#include "app/FramletRun.h"

#include <initializer_list>
#include <string_view>

#include "app/ApplyLanguage.h"
#include "app/IniFileLocation.h"
#include "app/LocaleRefusal.h"
#include "app/PosixPaths.h"
#include "app/SettingsFile.h"
#include "app/HelpLauncher.h"
#include "platform/Dialogs.h"

TFramletRun::TFramletRun(TPlatform& platform)
    : Platform(platform),
      Application(platform),
      settingsFile_(std::make_unique<TSettingsFileAccess>(platform.FileSystem)),
      exceptionDisplay_([this](const std::exception& error) { Application.ShowException(error); }) {
  // pfDevice bitmaps (the snapshot, the region) take the display's format.
  SetDeviceFormat(platform.Screen.DisplayFormat());
  if (platform.HelpViewer)
    helpPageOpener_ = std::make_unique<THelpPageOpener>(*platform.HelpViewer, platform.Windows,
                                                        platform.MessageBox);
}

TFramletRun::~TFramletRun() { Application.DestroyForms(); }

void TFramletRun::InitialiseMainModule() {
  AppPaths.ExePath = Platform.FileSystem.ExePath();
  if (Platform.PathRules.Style() == TPathStyle::Posix) {
    DerivePosixPaths();
  } else {
    DeriveWindowsPaths();
  }

  const TFileErrorCause unreadable = ::ReadGeneralSettings(
      *settingsFile_, AppPaths.IniFilePath, AppPaths.DefaultPictureFolder, AppSettings);
  if (Platform.PathRules.Style() == TPathStyle::Posix) {
    unreadableCause_ = unreadable;
    // Nothing could remember that the help was shown: it would open at
    // every start.
    if (!posixIni_.Usable()) AppSettings.FirstRun = false;
  }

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
  // The home the password database names where HOME is not set.
  TPosixHomeEnvironment environment(Platform.Environment, Platform.PathRules.AccountHomeFolder());
  posixIni_ = ResolvePosixIniFilePath(MakerFolderName, AppPaths.ExePath, /*copyOldFile=*/true,
                                      environment, Platform.FileSystem);
  AppPaths.IniFilePath = posixIni_.Path;
  // The user's own folder: an installed program lives where users do not write.
  AppPaths.SoundFolder = PosixSoundFolder(MakerFolderName, AppPaths.ExePath, environment);
  // No drives on POSIX systems.
  AppPaths.HomeDrive.clear();
  AppPaths.DefaultPictureFolder =
      PosixDefaultPictureFolder(environment, Platform.PathRules.UserPicturesFolder());
}

namespace {

// The lines of a message box, carriage returns between them; empty lines
// (an unknown cause) are left out.
std::string MessageLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += '\r';
    text += line;
  }
  return text;
}

}  // namespace

std::string TFramletRun::SettingsProblemText() const {
  const UiLanguage language = AppSettings.Language;
  const std::string_view notSaved = SettingsNotSavedText[language];
  if (posixIni_.Path.empty()) return MessageLines({NoHomeFolderText[language], notSaved});
  if (posixIni_.FolderProblem != TFileErrorCause::None) {
    return MessageLines({posixIni_.Folder, CouldNotCreateText[language],
                         FileErrorCauseText(posixIni_.FolderProblem, language), notSaved});
  }
  if (posixIni_.WriteProblem != TFileErrorCause::None) {
    return MessageLines({posixIni_.Path, CouldNotSaveText[language],
                         FileErrorCauseText(posixIni_.WriteProblem, language),
                         SettingsKeptText[language]});
  }
  if (unreadableCause_ != TFileErrorCause::None) {
    return MessageLines({posixIni_.Path, CouldNotReadText[language],
                         FileErrorCauseText(unreadableCause_, language), notSaved});
  }
  return {};
}

bool TFramletRun::SettingsMayBeWritten() {
  if (Platform.PathRules.Style() != TPathStyle::Posix) return true;
  if (settingsProblemTold_) return false;
  const std::string problem = SettingsProblemText();
  if (problem.empty()) return true;
  settingsProblemTold_ = true;
  Platform.MessageBox.Show(problem, std::string(ErrorCaption[AppSettings.Language]),
                           MessageBoxFlags::Ok | MessageBoxFlags::IconError);
  return false;
}

void TFramletRun::SettingsWriteFailed(const std::exception& error) {
  const auto* stream = dynamic_cast<const EStreamError*>(&error);
  if (Platform.PathRules.Style() != TPathStyle::Posix || !stream) {
    ShowException(error);
    return;
  }
  settingsProblemTold_ = true;
  const UiLanguage language = AppSettings.Language;
  Platform.MessageBox.Show(MessageLines({AppPaths.IniFilePath, CouldNotSaveText[language],
                                         FileErrorCauseText(stream->Cause(), language)}),
                           std::string(ErrorCaption[language]),
                           MessageBoxFlags::Ok | MessageBoxFlags::IconError);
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
  if (!SettingsMayBeWritten()) return;
  try {
    ::WriteGeneralSettings(*settingsFile_, AppPaths.IniFilePath, AppSettings);
  } catch (const std::exception& error) {
    SettingsWriteFailed(error);
  }
}

void TFramletRun::WriteMagnifierSettings(int left, int top) {
  if (!SettingsMayBeWritten()) return;
  try {
    ::WriteMagnifierSettings(*settingsFile_, AppPaths.IniFilePath, AppSettings.SaveSettings,
                             AppSettings.MagnifierSettings, left, top);
  } catch (const std::exception& error) {
    SettingsWriteFailed(error);
  }
}

void TFramletRun::ApplyLanguage(UiLanguage language, IMainLanguageTarget& mainWindow) {
  ::ApplyLanguage(language, mainWindow, AppPaths, Platform.HelpViewer);
}

void TFramletRun::RunHelp() {
  if (helpPageOpener_)
    helpPageOpener_->Open(AppPaths.HelpFilePath, AppSettings.Language);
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
