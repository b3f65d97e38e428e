#pragma once
// One run of the program: the application object (which owns both forms),
// the state that every window reads and writes directly (settings, paths,
// the virtual screen), the platform it runs on, and the settings-file and
// help operations the windows call. A test builds a fresh run on a fresh
// simulated desktop.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "app/AppPaths.h"
#include "app/AppSettings.h"
#include "app/PosixPaths.h"
#include "app/HelpPageOpener.h"
#include "app/SettingsFileAccess.h"
#include "lang/LanguageTexts.h"
#include "platform/Platform.h"
#include "ui/Application.h"

// The bounding rectangle of all monitors, in screen pixels.
struct TVirtualScreenRect {
  std::int32_t Left = 0;  // the smallest monitor edges
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Right() const { return Left + Width - 1; }
  std::int32_t Bottom() const { return Top + Height - 1; }
};

// The maker's folder in the application-data folder.
constexpr const char* MakerFolderName = "Ostrowerk";
constexpr const char* ApplicationTitle = "Framlet";

// Shows an exception as the application's standard exception display does.
using TExceptionDisplay = std::function<void(const std::exception&)>;

class TFramletRun {
 public:
  explicit TFramletRun(TPlatform& platform);
  // Destroys the forms still alive first, while the state they write at
  // their end is still there.
  ~TFramletRun();
  TFramletRun(const TFramletRun&) = delete;
  TFramletRun& operator=(const TFramletRun&) = delete;

  TPlatform& Platform;
  TApplication Application;
  TAppSettings AppSettings;
  TAppPaths AppPaths;
  TVirtualScreenRect VirtualScreenRect;

  // Start-up, before any window exists: derives AppPaths, resolves and reads
  // [General] of the settings file, looks up the help command.
  void InitialiseMainModule();
  // The locale refusal: message box and termination request when refused.
  // True when the locale was refused.
  bool RunLocaleCheck();
  // `folder` ending with the platform's separator between folder names.
  std::string WithFinalSeparator(std::string folder) const;

  // The main window's check of the stored picture folder (see
  // ValidatePictureFilePath): AppSettings.PictureFilePath made usable.
  void ValidatePictureFilePath();

  // [Magnifier] into AppSettings.MagnifierSettings, unclamped.
  void ReadMagnifierSettings();
  // The writers show a failure through the exception display and return;
  // the program goes on.
  void WriteGeneralSettings();
  void WriteMagnifierSettings(int left, int top);

  // ApplyLanguage for `language`: both windows' texts, help file and command.
  void ApplyLanguage(UiLanguage language, IMainLanguageTarget& mainWindow);
  // Starts AppPaths.HelpCommand without waiting, or shows the help page in
  // the desktop's own viewer (telling the user where the page lies when the
  // viewer cannot show it); nothing for an empty command or page.
  void RunHelp();
  // The main window's first showing: on the first run the help opens and
  // FirstRun is written as 0 at once, whatever SaveSettings says.
  void OpenHelpOnFirstRun();

  void ShowException(const std::exception& error);
  // Replaces the exception display (by default the application's).
  void SetExceptionDisplay(TExceptionDisplay display) { exceptionDisplay_ = std::move(display); }

 private:
  // ProgramFolder, ExeBaseName, IniFilePath, HomeDrive, DefaultPictureFolder.
  void DeriveWindowsPaths();
  void DerivePosixPaths();
  // Under POSIX rules a settings file that cannot be had (no home, a folder
  // that cannot be made, a file that cannot be read) is told once, at the
  // first write, which is skipped as every later one is; so is every write
  // after one that failed. Always true under Windows rules.
  bool SettingsMayBeWritten();
  std::string SettingsProblemText() const;
  void SettingsWriteFailed(const std::exception& error);

  std::unique_ptr<ISettingsFileAccess> settingsFile_;
  TExceptionDisplay exceptionDisplay_;
  TPosixIniLocation posixIni_;
  TFileErrorCause unreadableCause_ = TFileErrorCause::None;
  bool settingsProblemTold_ = false;
  // Where the platform has a help viewer of its own.
  std::unique_ptr<THelpPageOpener> helpPageOpener_;
};
