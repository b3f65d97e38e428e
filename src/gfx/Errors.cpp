#include "gfx/Errors.h"

std::string FileErrorCauseText(TFileErrorCause cause) {
  switch (cause) {
    case TFileErrorCause::DiskFull:
      return "The disk is full.";
    case TFileErrorCause::AccessDenied:
      return "Access is denied.";
    case TFileErrorCause::PathNotFound:
      return "The path was not found.";
    case TFileErrorCause::FileNotFound:
      return "The file was not found.";
    case TFileErrorCause::FileExists:
      return "The file already exists.";
    case TFileErrorCause::ReadOnlyFileSystem:
      return "The file system is read-only.";
    case TFileErrorCause::TooManyLinks:
      return "The path has too many symbolic links (or a loop of them).";
    case TFileErrorCause::NameTooLong:
      return "The path or a name in it is too long.";
    case TFileErrorCause::IsAFolder:
      return "It is a folder, not a file.";
    case TFileErrorCause::NotAFile:
      return "It is not a regular file (but a pipe, a device or a socket).";
    case TFileErrorCause::NotAllowedHere:
      return "The file system allows no new files or folders there.";
    case TFileErrorCause::None:
    case TFileErrorCause::Unknown:
      break;
  }
  return {};
}

std::string FileErrorText(TFileOperation operation, const std::string& path,
                          TFileErrorCause cause) {
  const char* verb = "open";
  switch (operation) {
    case TFileOperation::Open:
      verb = "open";
      break;
    case TFileOperation::Create:
      verb = "create";
      break;
    case TFileOperation::Write:
      verb = "write";
      break;
    case TFileOperation::Read:
      verb = "read";
      break;
    case TFileOperation::Rename:
      verb = "rename";
      break;
  }
  std::string text = std::string("Cannot ") + verb + " file \"" + path + "\".";
  const std::string reason = FileErrorCauseText(cause);
  if (!reason.empty()) text += " " + reason;
  return text;
}
