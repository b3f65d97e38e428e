#pragma once
// The English and German texts of both windows and of the messages. Texts
// are UTF-8 inside the program; the window system converts them at its edge.

#include <array>
#include <cstdint>
#include <string_view>

#include "gfx/Errors.h"

// 0 English, 1 German. Reading the settings turns every other value into 0,
// so no other value reaches the tables.
using UiLanguage = std::uint8_t;
constexpr UiLanguage LanguageEnglish = 0;
constexpr UiLanguage LanguageGerman = 1;
constexpr std::size_t LanguageCount = 2;

// A two-language table indexed by UiLanguage.
using TLanguageTable = std::array<std::string_view, LanguageCount>;

// The base name of each language's help file.
extern const TLanguageTable LanguageName;
// Caption of every error message box; the leading blank belongs to it.
extern const TLanguageTable ErrorCaption;
extern const TLanguageTable CouldNotCreateText;
extern const TLanguageTable CouldNotSaveText;
// After the picture folder: every number from 0001 to 9999 is taken.
extern const TLanguageTable NoFreeNumberText;
// Why a file could not be saved, the line after CouldNotSaveText; empty for
// a cause nobody knows.
std::string_view FileErrorCauseText(TFileErrorCause cause, UiLanguage language);
extern const TLanguageTable OutOfMemoryText;
// The settings file that is there and cannot be read: "PATH\r" before it.
extern const TLanguageTable CouldNotReadText;
// Where no settings file can be had: no home folder is known at all.
extern const TLanguageTable NoHomeFolderText;
// After why the settings file cannot be written.
extern const TLanguageTable SettingsNotSavedText;
// The last line where the settings file is read but cannot be replaced.
extern const TLanguageTable SettingsKeptText;
// A grab to files without a picture folder (none set, no home to default to).
extern const TLanguageTable NoPictureFolderText;
// The desktop's screenshot permission refused or its dialog closed: the
// whole message where the program cannot start.
extern const TLanguageTable ScreenshotDeclinedText;
// Before what kept the desktop from being captured (a technical sentence in
// English, then a full stop).
extern const TLanguageTable CaptureFailedText;
// Shown when the user tries to switch off the last target.
extern const TLanguageTable NoTargetText;
// Where the desktop's viewer could not show the help, before the page's path.
extern const TLanguageTable HelpNotShownText;
// Half the popup menu's width in pixels, which differs with its texts.
extern const std::array<int, LanguageCount> PopupHalfWidth;

// The captions of the main window's popup menu and the hint of its image,
// one field per component.
struct TMainWindowTexts {
  std::string_view PopupMenuHideMagnifier;
  std::string_view PopupMenuShowMagnifier;
  std::string_view PopupMenuSoundOff;
  std::string_view PopupMenuSoundOn;
  std::string_view PopupMenuCaptureSounds;
  std::string_view PopupMenuDelayTime;
  std::string_view PopupMenuPictureFilePath;
  std::string_view PopupMenuSaveToBmpFile;
  std::string_view PopupMenuSaveToGifFile;
  std::string_view PopupMenuSaveToJpgFile;
  std::string_view PopupMenuSaveToPngFile;
  std::string_view PopupMenuCopyToClipboard;
  std::string_view PopupMenuShowCursor;
  std::string_view PopupMenuTerminateAfterCopy;
  std::string_view PopupMenuSaveSettings;
  std::string_view PopupMenuHelp;
  std::string_view PopupMenuTerminateApplication;
  std::string_view ImageHint;  // shown after a grab
};

// The magnifier's switched texts: two menu captions and the window's hint,
// the summary of its keys.
struct TMagnifierTexts {
  std::string_view PopupMenuShowCrossHair;
  std::string_view PopupMenuSaveSettings;
  std::string_view FormMagnifierHint;
};

const TMainWindowTexts& MainWindowTexts(UiLanguage language);
const TMagnifierTexts& MagnifierTexts(UiLanguage language);

// Texts that are the same in both languages.
constexpr std::string_view LanguageMenuCaptionEnglish = "Language English";
constexpr std::string_view LanguageMenuCaptionGerman = "Sprache Deutsch";
constexpr std::string_view FolderBrowserTitle = "Bilddatei-Verzeichnis auswählen";

// What a language switch changes in the magnifier window.
class IMagnifierLanguageTarget {
 public:
  virtual ~IMagnifierLanguageTarget() = default;
  virtual void SetMagnifierTexts(const TMagnifierTexts& texts) = 0;
};

// What a language switch changes in the main window, and the way to the
// magnifier once it exists.
class IMainLanguageTarget {
 public:
  virtual ~IMainLanguageTarget() = default;
  virtual void SetMainWindowTexts(const TMainWindowTexts& texts) = 0;
  virtual bool MagnifierCreated() const = 0;
  // Only asked for while MagnifierCreated() is true.
  virtual IMagnifierLanguageTarget& MagnifierLanguageTarget() = 0;
};

// The magnifier's captions and hint in `language`.
void ApplyMagnifierLanguage(UiLanguage language, IMagnifierLanguageTarget& magnifier);
