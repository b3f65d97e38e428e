#pragma once
// Where the settings file lives: the user's application-data folder, or
// beside the executable when there is none.

#include <string>

class IEnvironment;
class IFileSystem;
class IRegistry;

struct TIniLocationServices {
  IRegistry& Registry;
  IEnvironment& Environment;
  IFileSystem& FileSystem;
};

// AppData\<makerFolder>\<base name>\<base name>.ini, the folders created as
// needed; the executable's path with ".ini" when no application-data folder
// is known or the folders cannot be made. With `copyOldFile` an existing file
// beside the executable is copied once to a new location that has none.
std::string ResolveIniFilePath(const std::string& makerFolder, const std::string& exePath,
                               bool copyOldFile, const TIniLocationServices& services);
