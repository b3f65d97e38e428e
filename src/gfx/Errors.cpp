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
