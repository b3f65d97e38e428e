#include "app/IniFileLocation.h"

#include <optional>

#include "app/AppPaths.h"
#include "app/TextTrim.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"

namespace {

constexpr const char* ShellFoldersKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\";

// The per-user application-data folder: the shell's registered folder, else
// the APPDATA variable; empty when neither is known.
std::string ApplicationDataFolder(const TIniLocationServices& services) {
  std::optional<std::string> registered =
      services.Registry.ReadString(TRegistryRoot::CurrentUser, ShellFoldersKey, "AppData");
  if (registered && !registered->empty()) return *registered;
  std::optional<std::string> variable = services.Environment.GetVariable("APPDATA");
  if (variable && !TrimBlanks(*variable).empty()) return *variable;
  return {};
}

std::string WithExtensionIni(const std::string& exePath) {
  const std::size_t slash = exePath.find_last_of('\\');
  const std::size_t dot = exePath.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? exePath.substr(0, dot) : exePath) + ".ini";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return WithFinalBackslash(folder) + name;
}

}  // namespace

std::string ResolveIniFilePath(const std::string& makerFolder, const std::string& exePath,
                               bool copyOldFile, const TIniLocationServices& services) {
  const std::string baseName = SplitExePath(exePath).ExeBaseName;
  const std::string oldPath = WithExtensionIni(exePath);

  const std::string appData = ApplicationDataFolder(services);
  if (appData.empty()) return oldPath;
  const std::string folder = JoinPath(JoinPath(appData, makerFolder), baseName);
  if (!services.FileSystem.DirectoryExists(folder)) services.FileSystem.ForceDirectories(folder);
  if (!services.FileSystem.DirectoryExists(folder)) return oldPath;

  const std::string result = JoinPath(folder, baseName + ".ini");
  if (copyOldFile && !SameTextAscii(result, oldPath) && !services.FileSystem.FileExists(result) &&
      services.FileSystem.FileExists(oldPath)) {
    services.FileSystem.CopyOneFile(oldPath, result, /*failIfExists=*/true);
  }
  return result;
}
