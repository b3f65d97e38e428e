#include "platform/win32/Win32FileSystem.h"

#include "platform/HostFileSystem.h"
#include "platform/win32/Win32FileStream.h"
#include "platform/win32/Win32Text.h"

namespace {

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(Utf8ToWide(path).c_str()); }

bool IsFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring WithoutTrailingSeparators(std::wstring path) {
  while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

// A drive ("C:") or a share root ("\\server\share") has no parent to create.
bool IsRoot(const std::wstring& path) {
  if (path.size() == 2 && path[1] == L':') return true;
  if (path.rfind(L"\\\\", 0) == 0) {
    const std::size_t server = path.find(L'\\', 2);
    return server == std::wstring::npos || path.find(L'\\', server + 1) == std::wstring::npos;
  }
  return path.empty();
}

TFileErrorCause ForceFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    return IsFolder(attributes) ? TFileErrorCause::None : TFileErrorCause::FileExists;
  if (IsRoot(path)) return TFileErrorCause::PathNotFound;  // a drive that is not there
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator != std::wstring::npos && separator > 0) {
    const std::wstring parent = WithoutTrailingSeparators(path.substr(0, separator));
    const TFileErrorCause cause = ForceFolder(parent);
    if (cause != TFileErrorCause::None) return cause;
  }
  if (CreateDirectoryW(path.c_str(), nullptr)) return TFileErrorCause::None;
  const DWORD error = GetLastError();
  // Someone else may have created it in the meantime.
  if (IsFolder(GetFileAttributesW(path.c_str()))) return TFileErrorCause::None;
  // Wine answers "file not found" where a folder cannot be made (in /proc).
  const TFileErrorCause cause = FileErrorCauseOfWin32(error);
  return cause == TFileErrorCause::FileNotFound ? TFileErrorCause::PathNotFound : cause;
}

}  // namespace

TFileErrorCause FileErrorCauseOfWin32(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return TFileErrorCause::None;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return TFileErrorCause::DiskFull;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return TFileErrorCause::AccessDenied;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return TFileErrorCause::PathNotFound;
    case ERROR_FILE_NOT_FOUND:
      return TFileErrorCause::FileNotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return TFileErrorCause::FileExists;
    default:
      return TFileErrorCause::Unknown;
  }
}

bool TWin32FileSystem::DirectoryExists(const std::string& path) { return IsFolder(AttributesOf(path)); }

bool TWin32FileSystem::FileExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

TFileErrorCause TWin32FileSystem::ForceDirectories(const std::string& path) {
  const std::wstring folder = WithoutTrailingSeparators(Utf8ToWide(path));
  if (folder.empty()) return TFileErrorCause::PathNotFound;
  return ForceFolder(folder);
}

bool TWin32FileSystem::CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) {
  return CopyFileW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), failIfExists) != FALSE;
}

std::vector<TFoundFile> TWin32FileSystem::FindFiles(const std::string& pattern) {
  std::vector<TFoundFile> found;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(Utf8ToWide(pattern).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    found.push_back(TFoundFile{WideToUtf8(name), (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

bool TWin32FileSystem::RemoveFile(const std::string& path) {
  return DeleteFileW(Utf8ToWide(path).c_str()) != FALSE;
}

std::unique_ptr<TFileStream> TWin32FileSystem::OpenFileForRead(const std::string& path) {
  const HANDLE handle =
      CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  TFileErrorCause cause = FileErrorCauseOfWin32(GetLastError());
  if (handle != INVALID_HANDLE_VALUE) {
    return std::make_unique<TWin32FileStream>(handle, path);
  }
  throw EFOpenError(FileErrorText(TFileOperation::Open, path, cause), cause);
}

std::unique_ptr<TFileStream> TWin32FileSystem::CreateNewFile(const std::string& path) {
  const HANDLE handle =
      CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  TFileErrorCause cause = FileErrorCauseOfWin32(GetLastError());
  if (handle != INVALID_HANDLE_VALUE) {
    return std::make_unique<TWin32FileStream>(handle, path);
  }
  // Creating in a missing folder reports the file as missing.
  if (cause == TFileErrorCause::FileNotFound) cause = TFileErrorCause::PathNotFound;
  throw EFCreateError(FileErrorText(TFileOperation::Create, path, cause), cause);
}

TFileErrorCause TWin32FileSystem::RenameFile(const std::string& from, const std::string& to,
                                             bool replaceExisting) {
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), flags)) {
    return TFileErrorCause::None;
  }
  const TFileErrorCause cause = FileErrorCauseOfWin32(GetLastError());
  return cause == TFileErrorCause::None ? TFileErrorCause::Unknown : cause;
}

std::string TWin32FileSystem::ExePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return WideToUtf8(path);
    }
    path.resize(path.size() * 2);  // truncated: try a larger buffer
  }
}

IFileSystem& HostFileSystem() {
  static TWin32FileSystem files;
  return files;
}
