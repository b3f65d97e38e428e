#include "app/AppPaths.h"

#include <optional>
#include <utility>

#include "app/HelpLauncher.h"
#include "app/TextTrim.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/HelpViewer.h"

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string WithUpperFirst(std::string text) {
  if (!text.empty()) text[0] = UpperAscii(text[0]);
  return text;
}

// The drive as "C:" when `text` names one, else empty.
std::string NormalisedDrive(const std::string& text) {
  const std::string drive = WithUpperFirst(TrimBlanks(text));
  return IsDriveSpec(drive) ? drive : std::string();
}

}  // namespace

bool SameTextAscii(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

TExePathParts SplitExePath(const std::string& exePath) {
  const std::size_t slash = exePath.find_last_of('\\');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::string fileName = exePath.substr(nameStart);
  const std::size_t dot = fileName.find_last_of('.');
  return {exePath.substr(0, nameStart), fileName.substr(0, dot)};
}

bool IsDriveSpec(const std::string& text) {
  const std::string copy = WithUpperFirst(TrimBlanks(text));
  return copy.size() == 2 && copy[0] >= 'A' && copy[0] <= 'Z' && copy[1] == ':';
}

std::string FolderPathForBrowser(const std::string& folder) {
  std::string path = folder;
  while (!path.empty() && path.back() == '\\') path.pop_back();
  if (IsDriveSpec(path) || path.empty()) return path.empty() ? folder : path + '\\';
  return path;
}

std::string ResolveHomeDrive(IEnvironment& environment) {
  for (const char* name : {"HOMEDRIVE", "SystemDrive"}) {
    const std::string drive = NormalisedDrive(environment.GetVariable(name).value_or(""));
    if (!drive.empty()) return drive;
  }
  return "C:";
}

std::string ValidatePictureFilePath(const std::string& stored,
                                    const std::string& defaultPictureFolder,
                                    IFileSystem& fileSystem) {
  std::string path = WithUpperFirst(TrimBlanks(stored));
  if (!IsDriveSpec(path.substr(0, 2))) path = defaultPictureFolder;
  path = WithFinalBackslash(std::move(path));
  if (!fileSystem.DirectoryExists(path.substr(0, 3))) path = defaultPictureFolder;
  return path;
}

std::string WithFinalBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

void DeriveHelpPaths(TAppPaths& paths, UiLanguage language, IHelpViewer* viewer) {
  if (viewer) {
    paths.HelpFilePath = viewer->HelpPagePath(HelpLanguageCode(language));
    paths.HelpCommand.clear();
    return;
  }
  paths.HelpFilePath = HelpFilePathFor(paths.ProgramFolder, language);
  paths.HelpCommand = BuildHelpCommand(paths.HelpCommandTemplate, paths.HelpFilePath);
}
