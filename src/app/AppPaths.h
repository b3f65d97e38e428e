#pragma once
// Paths derived once at start-up, and the path rules behind them.

#include <string>

#include "lang/LanguageTexts.h"

class IEnvironment;
class IFileSystem;
class IHelpViewer;

struct TAppPaths {
  std::string ExePath;
  std::string ProgramFolder;  // ends with a backslash
  std::string ExeBaseName;    // "Framlet" for Framlet.exe
  std::string IniFilePath;
  std::string HomeDrive;             // "C:"
  std::string DefaultPictureFolder;  // HomeDrive + "\"
  std::string SoundFolder;           // the capture sounds' folder: ProgramFolder, or
                                     // the user's data folder under POSIX rules
  std::string SoundFilePath;         // SoundFolder + SoundFileName
  std::string HelpFilePath;          // ProgramFolder + "English" / "German" + ".CHM", or
                                     // the help viewer's page of the language
  std::string HelpCommandTemplate;   // the registered .chm command; may be empty
  std::string HelpCommand;           // the template with the help file in place of "%1"
};

struct TExePathParts {
  std::string ProgramFolder;
  std::string ExeBaseName;
};

// The folder part (with its final backslash) and the file name without
// everything from its last dot.
TExePathParts SplitExePath(const std::string& exePath);

// True for a drive such as "C:" after trimming blanks and upper-casing the
// first character.
bool IsDriveSpec(const std::string& text);

// A folder path as the folder browser pre-selects it: without its final
// backslashes, except that a drive root keeps one ("C:\"). The Windows
// shell parses "C:\Grabs\" as well as "C:\Grabs", but Wine's browser
// neither selects nor expands a folder given with its final backslash.
std::string FolderPathForBrowser(const std::string& folder);

// HOMEDRIVE if it names a drive, else SystemDrive if it does, else "C:";
// upper-cased and trimmed.
std::string ResolveHomeDrive(IEnvironment& environment);

// The stored picture folder as the main window uses it: trimmed, drive
// letter upper-cased, ending with a backslash; `defaultPictureFolder` when
// it does not start with a drive or the drive's root folder does not exist.
std::string ValidatePictureFilePath(const std::string& stored,
                                    const std::string& defaultPictureFolder,
                                    IFileSystem& fileSystem);

// `folder` ending with exactly the one backslash it needs: unchanged when it
// already ends with one, else with one added (an empty folder becomes "\").
std::string WithFinalBackslash(std::string folder);

// Re-derives HelpFilePath and HelpCommand for `language`. With a desktop's
// own help viewer the help file is its page of the language and there is no
// command line.
void DeriveHelpPaths(TAppPaths& paths, UiLanguage language, IHelpViewer* viewer = nullptr);

// Case-insensitive comparison of ASCII letters, as Windows compares paths.
bool SameTextAscii(const std::string& a, const std::string& b);
