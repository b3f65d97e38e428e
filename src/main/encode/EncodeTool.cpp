#include "main/encode/EncodeTool.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "gfx/Bitmap.h"
#include "main/encode/FailureText.h"
#include "main/encode/InputImage.h"
#include "main/encode/RegionEncoders.h"

namespace {

constexpr const char* kToolName = "framlet-encode";

int Fail(std::ostream& errors, const std::string& subject, const std::string& message) {
  errors << kToolName << ": " << subject << ": " << message << '\n';
  return 1;
}

// Paths are UTF-8 on every platform (a plain string would be read in the
// Windows code page).
std::filesystem::path FsPath(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

void RemoveQuietly(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(FsPath(path), ignored);
}

// The encoder writes beside OUT and the file is renamed into place only when
// complete, so a failure never leaves a partial OUT (nor spoils an old one).
int EncodeToFile(TOutputFormat format, TBitmap& region, const std::string& outPath,
                 std::ostream& errors) {
  const std::string partPath = outPath + ".tmp";
  errno = 0;
  try {
    SaveRegion(format, region, partPath);
  } catch (const std::exception& error) {
    const int systemError = errno;  // the cause of a failed write, before anything resets it
    RemoveQuietly(partPath);
    return Fail(errors, outPath, SaveFailureText(error, systemError));
  }
  std::error_code renameError;
  std::filesystem::rename(FsPath(partPath), FsPath(outPath), renameError);
  if (renameError) {
    RemoveQuietly(partPath);
    return Fail(errors, outPath, "cannot be written: " + renameError.message());
  }
  return 0;
}

}  // namespace

int RunEncodeTool(const std::vector<std::string>& arguments, std::ostream& errors) {
  TOutputFormat format{};
  if (arguments.size() != 3 || !ParseOutputFormat(arguments[0], format)) {
    errors << "usage: " << kToolName << " gif|png|jpg|bmp IN OUT\n";
    return 2;
  }
  const std::string& inPath = arguments[1];
  const std::string& outPath = arguments[2];
  if (!HasEncoder(format)) {
    return Fail(errors, arguments[0], "this build has no encoder for that format");
  }

  // EncodeToFile reports its own failures, so whatever reaches these
  // handlers came from reading the input. (The region is initialised in
  // place: TBitmap copies when assigned.)
  try {
    TBitmap region = ReadInputImage(inPath);
    return EncodeToFile(format, region, outPath, errors);
  } catch (const std::bad_alloc&) {
    return Fail(errors, inPath, "out of memory");
  } catch (const std::exception& error) {
    return Fail(errors, inPath, error.what());
  }
}
