#include "app/PosixPaths.h"

#include <optional>

#include "platform/Environment.h"
#include "app/TextTrim.h"
#include "platform/FileSystem.h"

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string WithExtensionIni(const std::string& exePath) {
  const std::size_t slash = exePath.find_last_of('/');
  const std::size_t dot = exePath.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? exePath.substr(0, dot) : exePath) + ".ini";
}

// A defined, absolute variable; empty otherwise.
std::string AbsoluteVariable(IEnvironment& environment, const char* name) {
  const std::string value = environment.GetVariable(name).value_or("");
  return !value.empty() && value.front() == '/' ? value : std::string();
}

// A base folder of the XDG rules: $variable when it is an absolute path
// (relative ones are invalid and ignored), else $HOME/underHome; empty when
// neither is known.
std::string XdgBaseFolder(IEnvironment& environment, const char* variable, const char* underHome) {
  const std::string set = AbsoluteVariable(environment, variable);
  if (!set.empty()) return WithoutTrailingSlashes(set);
  const std::string home = AbsoluteVariable(environment, "HOME");
  if (home.empty()) return {};
  return WithSlash(home) + underHome;
}

}  // namespace

std::optional<std::string> TPosixHomeEnvironment::GetVariable(const std::string& name) {
  std::optional<std::string> value = environment_.GetVariable(name);
  if (name != "HOME" || (value && !value->empty() && value->front() == '/')) return value;
  if (!accountHome_.empty() && accountHome_.front() == '/') return accountHome_;
  return value;
}

TExePathParts SplitPosixExePath(const std::string& exePath) {
  const std::size_t slash = exePath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::string fileName = exePath.substr(nameStart);
  std::string baseName = fileName.substr(0, fileName.find_last_of('.'));
  if (!baseName.empty() && baseName[0] >= 'a' && baseName[0] <= 'z') {
    baseName[0] = char(baseName[0] - 'a' + 'A');
  }
  return {exePath.substr(0, nameStart), baseName};
}

std::string PosixConfigFolder(IEnvironment& environment) {
  return XdgBaseFolder(environment, "XDG_CONFIG_HOME", ".config");
}

std::string PosixDataFolder(IEnvironment& environment) {
  return XdgBaseFolder(environment, "XDG_DATA_HOME", ".local/share");
}

std::string PosixSoundFolder(const std::string& makerFolder, const std::string& exePath,
                             IEnvironment& environment) {
  const TExePathParts parts = SplitPosixExePath(exePath);
  const std::string data = PosixDataFolder(environment);
  if (data.empty()) return parts.ProgramFolder;
  return WithSlash(data) + makerFolder + '/' + parts.ExeBaseName + "/sounds/";
}

TPosixIniLocation ResolvePosixIniFilePath(const std::string& makerFolder,
                                          const std::string& exePath, bool copyOldFile,
                                          IEnvironment& environment, IFileSystem& fileSystem) {
  const std::string baseName = SplitPosixExePath(exePath).ExeBaseName;
  const std::string oldPath = WithExtensionIni(exePath);

  TPosixIniLocation location;
  const std::string config = PosixConfigFolder(environment);
  if (config.empty()) return location;
  location.Folder = WithSlash(config) + makerFolder + '/' + baseName;
  location.Path = location.Folder + '/' + baseName + ".ini";
  if (!fileSystem.DirectoryExists(location.Folder)) {
    location.FolderProblem = fileSystem.ForceDirectories(location.Folder);
    if (location.FolderProblem == TFileErrorCause::None && !fileSystem.DirectoryExists(location.Folder))
      location.FolderProblem = TFileErrorCause::Unknown;
    if (location.FolderProblem != TFileErrorCause::None) return location;
  }
  location.WriteProblem = fileSystem.NewEntriesRefusedIn(location.Folder);
  if (location.WriteProblem != TFileErrorCause::None) return location;

  if (copyOldFile && location.Path != oldPath && !fileSystem.FileExists(location.Path) &&
      fileSystem.FileExists(oldPath)) {
    fileSystem.CopyOneFile(oldPath, location.Path, /*failIfExists=*/true);
  }
  return location;
}

std::string PosixDefaultPictureFolder(IEnvironment& environment,
                                      const std::string& userPicturesFolder) {
  const std::string home = AbsoluteVariable(environment, "HOME");
  // The desktop's folder look-up answers with the home folder itself when no
  // pictures folder is set up: pictures then go to ~/Pictures.
  const std::string pictures = WithoutTrailingSlashes(TrimBlanks(userPicturesFolder));
  if (!pictures.empty() && pictures.front() == '/' && pictures != WithoutTrailingSlashes(home)) {
    return WithSlash(pictures);
  }
  if (home.empty()) return {};
  return WithSlash(home) + "Pictures/";
}

std::string ValidatePosixPictureFilePath(const std::string& stored,
                                         const std::string& defaultPictureFolder) {
  const std::string path = TrimBlanks(stored);
  if (path.empty() || path.front() != '/') return defaultPictureFolder;
  return WithSlash(path);
}
