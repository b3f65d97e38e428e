#pragma once
// The program's paths under POSIX rules: one root "/", slashes, exact names,
// settings in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config), capture sounds in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share), pictures in the user's pictures folder.

#include <string>

#include "app/AppPaths.h"
#include "gfx/Errors.h"
#include "platform/Environment.h"

class IFileSystem;

// The environment as the paths below read it: HOME is the user's home, the
// variable when it is an absolute path, else `accountHome` (the home the
// password database names) when that is one; other variables as they are.
class TPosixHomeEnvironment : public IEnvironment {
 public:
  TPosixHomeEnvironment(IEnvironment& environment, std::string accountHome)
      : environment_(environment), accountHome_(std::move(accountHome)) {}
  std::optional<std::string> GetVariable(const std::string& name) override;

 private:
  IEnvironment& environment_;
  std::string accountHome_;
};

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

// Where the settings file is, and why there may be none.
struct TPosixIniLocation {
  std::string Path;    // empty when no configuration folder is known
  std::string Folder;  // the file's folder
  TFileErrorCause FolderProblem = TFileErrorCause::None;  // why the folder cannot be made
  TFileErrorCause WriteProblem = TFileErrorCause::None;   // why the folder takes no file
  bool Usable() const {
    return !Path.empty() && FolderProblem == TFileErrorCause::None &&
           WriteProblem == TFileErrorCause::None;
  }
};

// CONFIG/<makerFolder>/<name>/<name>.ini, the folders created as needed.
// Never beside the executable, where an installed program's users must not
// write: without a configuration folder there is no path, and a folder that
// cannot be made, or that is there but takes no new file (the settings are
// replaced through a new file beside them), is told with its cause. With `copyOldFile` an existing
// file beside the executable is copied once to a new location that has none.
TPosixIniLocation ResolvePosixIniFilePath(const std::string& makerFolder,
                                          const std::string& exePath, bool copyOldFile,
                                          IEnvironment& environment, IFileSystem& fileSystem);

// The user's pictures folder ending with a slash: `userPicturesFolder` when
// the desktop names one other than the home folder itself, else
// $HOME/Pictures/; empty without a home (never "/", where nobody may write).
std::string PosixDefaultPictureFolder(IEnvironment& environment,
                                      const std::string& userPicturesFolder);

// The stored picture folder as the main window uses it: trimmed, ending with
// a slash; `defaultPictureFolder` when it is not an absolute path.
std::string ValidatePosixPictureFilePath(const std::string& stored,
                                         const std::string& defaultPictureFolder);
