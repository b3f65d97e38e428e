#include "platform/sim/SimFileSystem.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "gfx/Errors.h"
#include "platform/sim/SimText.h"

namespace fs = std::filesystem;

fs::path HostPathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

namespace {

fs::path NewTemporaryRoot() {
  std::random_device random;
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) throw Exception("No temporary folder for the simulated desktop");
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ostringstream name;
    name << "framlet-sim-" << std::hex << random() << random();
    const fs::path candidate = base / name.str();
    if (fs::create_directory(candidate, error)) return candidate;
  }
  throw Exception("Cannot create the simulated desktop's folder");
}

// Characters no Windows file name may hold.
bool ValidComponent(const std::string& name) {
  for (unsigned char c : name)
    if (c < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*') return false;
  return true;
}

// The entry of `folder` whose name equals `name` regardless of case, else `name`.
std::string ResolveCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (fs::exists(folder / HostPathOf(name), error)) return name;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = Utf8Of(it->path().filename());
    if (EqualsIgnoringCase(entry, name)) return entry;
  }
  return name;
}

}  // namespace

TSimFileSystem::TSimFileSystem() : root_(NewTemporaryRoot()) {
  AddDrive('C');
  SetExePath("C:\\Program Files\\Framlet\\Framlet.exe");
}

TSimFileSystem::~TSimFileSystem() {
  std::error_code error;
  for (fs::recursive_directory_iterator it(root_, error), end; !error && it != end; it.increment(error))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(root_, error);
}

fs::path TSimFileSystem::Host(const std::string& programPath) const {
  if (programPath.empty()) return {};
  std::string path = programPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  fs::path host = root_;
  std::size_t position = 0;
  if (path.size() >= 2 && path[1] == ':') {
    const char letter = path[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return {};
    host /= std::string(1, char(letter & ~0x20));
    position = 2;
  } else if (path.rfind("\\\\", 0) == 0) {
    host /= "UNC";
    position = 2;
  } else {
    host /= "C";  // rooted or relative paths: the current drive is C:
  }
  const fs::path driveRoot = host;
  std::vector<std::string> parts;
  std::stringstream rest(path.substr(position));
  for (std::string part; std::getline(rest, part, '\\');) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    if (!ValidComponent(part)) return {};
    parts.push_back(part);
  }
  host = driveRoot;
  for (const std::string& part : parts) host /= HostPathOf(ResolveCase(host, part));
  return host;
}

std::string TSimFileSystem::HostPath(const std::string& programPath) const { return Utf8Of(Host(programPath)); }

std::string TSimFileSystem::Key(const fs::path& host) { return AsciiLower(Utf8Of(host.lexically_normal())); }

bool TSimFileSystem::IsReadOnly(const fs::path& host) const { return readOnly_.count(Key(host)) != 0; }

bool TSimFileSystem::InLockedFolder(const fs::path& host) const {
  for (fs::path folder = host.parent_path(); !folder.empty() && folder != root_; folder = folder.parent_path()) {
    if (locked_.count(Key(folder))) return true;
    if (folder == folder.parent_path()) break;
  }
  return false;
}

void TSimFileSystem::AddDrive(char letter) {
  std::error_code error;
  fs::create_directories(root_ / std::string(1, char(letter & ~0x20)), error);
}

void TSimFileSystem::RemoveDrive(char letter) {
  std::error_code error;
  fs::remove_all(root_ / std::string(1, char(letter & ~0x20)), error);
}

void TSimFileSystem::SetExePath(const std::string& path) {
  exePath_ = path;
  const std::size_t slash = path.find_last_of('\\');
  if (slash != std::string::npos) ForceDirectories(path.substr(0, slash));
}

bool TSimFileSystem::DirectoryExists(const std::string& path) {
  const fs::path host = Host(path);
  std::error_code error;
  return !host.empty() && fs::is_directory(host, error);
}

bool TSimFileSystem::FileExists(const std::string& path) {
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) return false;  // names a folder
  const fs::path host = Host(path);
  std::error_code error;
  return !host.empty() && fs::is_regular_file(host, error);
}

TFileErrorCause TSimFileSystem::ForceDirectories(const std::string& path) {
  const fs::path host = Host(path);
  if (host.empty()) return TFileErrorCause::PathNotFound;
  std::error_code error;
  if (fs::is_directory(host, error)) return TFileErrorCause::None;
  // The drive itself is never made: a missing drive stays missing.
  fs::path drive = host;
  while (drive.parent_path() != root_ && drive.has_parent_path() && drive != drive.parent_path())
    drive = drive.parent_path();
  if (!fs::is_directory(drive, error)) return TFileErrorCause::PathNotFound;
  // Every missing folder would be created inside the locked one.
  if (InLockedFolder(host)) return TFileErrorCause::AccessDenied;
  fs::create_directories(host, error);
  if (fs::is_directory(host, error)) return TFileErrorCause::None;
  return TFileErrorCause::FileExists;  // a file stands where a folder should
}

TFileErrorCause TSimFileSystem::NewEntriesRefusedIn(const std::string& path) {
  const fs::path host = Host(path);
  std::error_code error;
  if (host.empty() || !fs::is_directory(host, error)) return TFileErrorCause::PathNotFound;
  return InLockedFolder(host / "entry") ? TFileErrorCause::AccessDenied : TFileErrorCause::None;
}

bool TSimFileSystem::CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) {
  const fs::path source = Host(from);
  const fs::path target = Host(to);
  std::error_code error;
  if (source.empty() || target.empty() || !fs::is_regular_file(source, error)) return false;
  const bool targetExists = fs::exists(target, error);
  if (targetExists && (failIfExists || IsReadOnly(target) || fs::is_directory(target, error))) return false;
  if (!targetExists && InLockedFolder(target)) return false;
  return fs::copy_file(source, target, fs::copy_options::overwrite_existing, error) && !error;
}

std::vector<TFoundFile> TSimFileSystem::FindFiles(const std::string& pattern) {
  std::string path = pattern;
  for (char& c : path)
    if (c == '/') c = '\\';
  const std::size_t slash = path.find_last_of('\\');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);
  std::vector<TFoundFile> found;
  const fs::path host = Host(folder.empty() ? std::string("C:\\") : folder);
  std::error_code error;
  if (host.empty() || !fs::is_directory(host, error)) return found;
  for (fs::directory_iterator it(host, error), end; !error && it != end; it.increment(error)) {
    const std::string name = Utf8Of(it->path().filename());
    if (WildcardMatch(namePattern, name)) found.push_back({name, it->is_directory(error)});
  }
  // Listed as an NTFS folder lists them: by name, regardless of case.
  std::sort(found.begin(), found.end(),
            [](const TFoundFile& a, const TFoundFile& b) { return AsciiLower(a.Name) < AsciiLower(b.Name); });
  return found;
}

bool TSimFileSystem::RemoveFile(const std::string& path) {
  const fs::path host = Host(path);
  std::error_code error;
  if (host.empty() || !fs::is_regular_file(host, error) || IsReadOnly(host) || InLockedFolder(host)) return false;
  const std::uintmax_t size = fs::file_size(host, error);
  if (!fs::remove(host, error)) return false;
  ReleaseSpace(size);
  return true;
}

std::unique_ptr<TFileStream> TSimFileSystem::OpenFileForRead(const std::string& path) {
  const fs::path host = Host(path);
  std::error_code error;
  TFileErrorCause cause = TFileErrorCause::None;
  if (host.empty() || !fs::is_directory(host.parent_path(), error)) {
    cause = TFileErrorCause::PathNotFound;
  } else if (fs::is_directory(host, error)) {
    cause = TFileErrorCause::AccessDenied;
  } else if (!fs::is_regular_file(host, error)) {
    cause = TFileErrorCause::FileNotFound;
  } else {
    auto stream = std::make_unique<TSimFileStream>(host, path, /*writable=*/false, disk_);
    if (stream->IsOpen()) return stream;
    cause = TFileErrorCause::AccessDenied;
  }
  throw EFOpenError(FileErrorText(TFileOperation::Open, path, cause), cause);
}

std::unique_ptr<TFileStream> TSimFileSystem::CreateNewFile(const std::string& path) {
  const fs::path host = Host(path);
  std::error_code error;
  TFileErrorCause cause = TFileErrorCause::None;
  if (host.empty() || !fs::is_directory(host.parent_path(), error)) {
    cause = TFileErrorCause::PathNotFound;
  } else if (fs::exists(host, error)) {
    cause = TFileErrorCause::FileExists;
  } else if (InLockedFolder(host)) {
    cause = TFileErrorCause::AccessDenied;
  } else {
    // One process on the simulated desktop: the test and the creation
    // cannot race.
    std::ofstream(host, std::ios::binary).close();
    auto stream = std::make_unique<TSimFileStream>(host, path, /*writable=*/true, disk_);
    if (stream->IsOpen()) return stream;
    cause = TFileErrorCause::AccessDenied;
  }
  throw EFCreateError(FileErrorText(TFileOperation::Create, path, cause), cause);
}

TFileErrorCause TSimFileSystem::RenameFile(const std::string& from, const std::string& to,
                                           bool replaceExisting) {
  const fs::path source = Host(from);
  const fs::path target = Host(to);
  std::error_code error;
  if (source.empty() || !fs::exists(source, error)) return TFileErrorCause::FileNotFound;
  if (target.empty() || !fs::is_directory(target.parent_path(), error))
    return TFileErrorCause::PathNotFound;
  if (InLockedFolder(source) || InLockedFolder(target)) return TFileErrorCause::AccessDenied;
  if (fs::exists(target, error)) {
    if (!replaceExisting) return TFileErrorCause::FileExists;
    if (IsReadOnly(target) || fs::is_directory(target, error)) return TFileErrorCause::AccessDenied;
  }
  const std::uintmax_t replaced = fs::exists(target, error) ? fs::file_size(target, error) : 0;
  fs::rename(source, target, error);
  if (error) return TFileErrorCause::Unknown;
  ReleaseSpace(replaced);
  return TFileErrorCause::None;
}

void TSimFileSystem::ReleaseSpace(std::uint64_t bytes) { disk_.Give(bytes); }

void TSimFileSystem::WriteFile(const std::string& path, const std::string& bytes) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash != std::string::npos) ForceDirectories(path.substr(0, slash));
  std::ofstream out(Host(path), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw EWriteError("Cannot write the simulated file " + path);
}

std::string TSimFileSystem::ReadFile(const std::string& path) const {
  std::ifstream in(Host(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TSimFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
  const fs::path host = Host(path);
  std::error_code error;
  if (readOnly) {
    readOnly_.insert(Key(host));
    fs::permissions(host, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, error);
  } else {
    readOnly_.erase(Key(host));
    fs::permissions(host, fs::perms::owner_write, fs::perm_options::add, error);
  }
}

void TSimFileSystem::LockFolder(const std::string& path, bool locked) {
  const fs::path host = Host(path);
  std::error_code error;
  if (locked) {
    locked_.insert(Key(host));
    fs::permissions(host, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, error);
  } else {
    locked_.erase(Key(host));
    fs::permissions(host, fs::perms::owner_write, fs::perm_options::add, error);
  }
}
