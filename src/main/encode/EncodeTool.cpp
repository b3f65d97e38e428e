#include "main/encode/EncodeTool.h"

#include <cerrno>
#include <memory>
#include <new>

#include "codecs/gif/GifImage.h"
#include "codecs/output/JpegImage.h"
#include "codecs/png/PngImage.h"
#include "codecs/region/RegionEncoders.h"
#include "gfx/Bitmap.h"
#include "main/encode/FailureText.h"
#include "codecs/input/InputImage.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWrite.h"

namespace {

constexpr const char* kToolName = "framlet-encode";

int Fail(std::ostream& errors, const std::string& subject, const std::string& message) {
  errors << kToolName << ": " << subject << ": " << message << '\n';
  return 1;
}

// The encoder writes beside OUT and the file is renamed into place only when
// complete, so a failure never leaves a partial OUT (nor spoils an old one,
// nor any file that happens to have the temporary name).
int EncodeToFile(TOutputFormat format, TBitmap& region, const std::string& outPath,
                 IFileSystem& files, std::ostream& errors) {
  errno = 0;
  try {
    TGIFImage gif;
    TJPEGImage jpeg;
    TPNGObject png;
    WriteFileWhole(files, outPath, /*replaceExisting=*/true, [&](TStream& stream) {
      SaveRegion(format, region, {gif, jpeg, png}, stream);
    });
  } catch (const std::exception& error) {
    const int systemError = errno;  // the cause of a failed write, before anything resets it
    return Fail(errors, outPath, SaveFailureText(error, systemError));
  }
  return 0;
}

}  // namespace

int RunEncodeTool(const std::vector<std::string>& arguments, IFileSystem& files,
                  std::ostream& errors) {
  TOutputFormat format{};
  if (arguments.size() != 3 || !ParseOutputFormat(arguments[0], format)) {
    errors << "usage: " << kToolName << " gif|png|jpg|bmp IN OUT\n";
    return 2;
  }
  const std::string& inPath = arguments[1];
  const std::string& outPath = arguments[2];

  // EncodeToFile reports its own failures, so whatever reaches these
  // handlers came from reading the input. (The region is initialised in
  // place: TBitmap copies when assigned.)
  std::unique_ptr<TFileStream> input;
  try {
    input = files.OpenFileForRead(inPath);
  } catch (const std::exception&) {
    return Fail(errors, inPath, "cannot open the file");
  }
  try {
    TBitmap region = ReadInputImage(*input);
    input.reset();
    return EncodeToFile(format, region, outPath, files, errors);
  } catch (const std::bad_alloc&) {
    return Fail(errors, inPath, "out of memory");
  } catch (const std::exception& error) {
    return Fail(errors, inPath, error.what());
  }
}
