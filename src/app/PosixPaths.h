#pragma once
// The program's paths under POSIX rules: one root "/", slashes, exact names,
// settings in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config), capture sounds in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share), pictures in the user's pictures folder.

#include <string>

#include "app/AppPaths.h"

class IEnvironment;
class IFileSystem;

// The folder part (with its final slash) and the program's name: the file
// name less everything from its last dot, its first letter upper-cased, so
// an executable "framlet" keeps its files and caption under "Framlet" as on
// Windows.
TExePathParts SplitPosixExePath(const std::string& exePath);

// $XDG_CONFIG_HOME when it is an absolute path (relative ones are invalid
// and ignored), else $HOME/.config; empty when neither is known.
std::string PosixConfigFolder(IEnvironment& environment);

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share;
// empty when neither is known.
std::string PosixDataFolder(IEnvironment& environment);

// Where the capture sounds are, ending with a slash:
// DATA/<makerFolder>/<name>/sounds/ for the program at `exePath`, a folder
// users fill without writing where programs are installed; the program's
// own folder when no data folder is known. Nothing is created.
std::string PosixSoundFolder(const std::string& makerFolder, const std::string& exePath,
                             IEnvironment& environment);

// CONFIG/<makerFolder>/<name>/<name>.ini, the folders created as needed;
// the executable's path with ".ini" when no configuration folder is known or
// the folders cannot be made. With `copyOldFile` an existing file beside the
// executable is copied once to a new location that has none.
std::string ResolvePosixIniFilePath(const std::string& makerFolder, const std::string& exePath,
                                    bool copyOldFile, IEnvironment& environment,
                                    IFileSystem& fileSystem);

// The user's pictures folder ending with a slash: `userPicturesFolder` when
// the desktop names one other than the home folder itself, else
// $HOME/Pictures/, else "/".
std::string PosixDefaultPictureFolder(IEnvironment& environment,
                                      const std::string& userPicturesFolder);

// The stored picture folder as the main window uses it: trimmed, ending with
// a slash; `defaultPictureFolder` when it is not an absolute path.
std::string ValidatePosixPictureFilePath(const std::string& stored,
                                         const std::string& defaultPictureFolder);
