#include "platform/SafeFileWrite.h"

#include <memory>

#include "gfx/Errors.h"
#include "platform/FileSystem.h"

namespace {

// Enough for stale temporary files left by crashed runs; beyond that the
// folder is not one to write into.
constexpr int kTemporaryNames = 100;

std::string TemporaryPath(const std::string& path, int attempt) {
  return attempt == 0 ? FirstTemporaryPathFor(path) : path + "." + std::to_string(attempt) + ".tmp";
}

std::unique_ptr<TFileStream> CreateTemporaryFile(IFileSystem& files, const std::string& path) {
  for (int attempt = 0;; ++attempt) {
    try {
      return files.CreateNewFile(TemporaryPath(path, attempt));
    } catch (const EStreamError& error) {
      const bool taken = error.Cause() == TFileErrorCause::FileExists;
      if (!taken || attempt + 1 == kTemporaryNames) {
        throw EFCreateError(FileErrorText(TFileOperation::Create, path, error.Cause()),
                            error.Cause());
      }
    }
  }
}

}  // namespace

void WriteFileWhole(IFileSystem& files, const std::string& path, bool replaceExisting,
                    const std::function<void(TStream& stream)>& write) {
  std::unique_ptr<TFileStream> stream = CreateTemporaryFile(files, path);
  const std::string temporary = stream->Path();
  try {
    write(*stream);
    stream->Close();
  } catch (const EStreamError& error) {
    stream.reset();
    files.RemoveFile(temporary);
    throw EWriteError(FileErrorText(TFileOperation::Write, path, error.Cause()), error.Cause());
  } catch (...) {
    stream.reset();
    files.RemoveFile(temporary);
    throw;
  }
  stream.reset();
  const TFileErrorCause cause = files.RenameFile(temporary, path, replaceExisting);
  if (cause != TFileErrorCause::None) {
    files.RemoveFile(temporary);
    throw EWriteError(FileErrorText(TFileOperation::Write, path, cause), cause);
  }
}
