#include "codecs/output/JpegCompressor.h"

#include <csetjmp>
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>

#include "codecs/output/JpegError.h"
#include "codecs/output/LibJpeg.h"
#include "gfx/Bitmap.h"

// libjpeg is C: its errors leave through error_exit, which must not return.
// Throwing a C++ exception through its frames is undefined, so error_exit
// longjmps back to RunCompression, whose frame holds nothing with a
// destructor; the exception is raised only after jpeg_destroy_compress.

namespace {

constexpr int kQuality = 90;
// libjpeg writes into a small chunk that stays in the cache; each full chunk
// is appended to the output. (Writing into the output vector itself would
// zero-fill every size it grows to and copy at each doubling.)
constexpr std::size_t kChunkSize = 16 * 1024;

struct ErrorTrap {
  jpeg_error_mgr manager;  // first, so libjpeg's err pointer is this object
  std::jmp_buf jump;
  int messageCode;
  char text[JMSG_LENGTH_MAX];  // libjpeg's message, formatted before the jump
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  trap->messageCode = info->err->msg_code;
  info->err->format_message(info, trap->text);
  std::longjmp(trap->jump, 1);
}

// Warnings and trace messages are dropped.
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

// Compressed bytes go through `chunk` to the end of the caller's vector.
struct VectorDestination {
  jpeg_destination_mgr manager;  // first, so libjpeg's dest pointer is this object
  std::vector<std::uint8_t>* output;
  std::size_t start;    // bytes the vector held before this file
  std::uint8_t* chunk;  // kChunkSize bytes
};

VectorDestination* DestinationOf(j_compress_ptr info) {
  return reinterpret_cast<VectorDestination*>(info->dest);
}

// Appends the first `count` bytes of the chunk; false when memory runs out.
// Never lets an exception reach libjpeg's frames.
bool AppendChunk(const VectorDestination& destination, std::size_t count) noexcept {
  try {
    destination.output->insert(destination.output->end(), destination.chunk,
                               destination.chunk + count);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

void InitDestination(j_compress_ptr info) {
  info->dest->next_output_byte = DestinationOf(info)->chunk;
  info->dest->free_in_buffer = kChunkSize;
}

// Called when the whole chunk is full, whatever free_in_buffer says.
boolean EmptyOutputBuffer(j_compress_ptr info) {
  VectorDestination* destination = DestinationOf(info);
  if (!AppendChunk(*destination, kChunkSize)) {
    ERREXIT(info, JERR_OUT_OF_MEMORY);
  }
  info->dest->next_output_byte = destination->chunk;
  info->dest->free_in_buffer = kChunkSize;
  return TRUE;
}

void TermDestination(j_compress_ptr info) {
  VectorDestination* destination = DestinationOf(info);
  if (!AppendChunk(*destination, kChunkSize - info->dest->free_in_buffer)) {
    ERREXIT(info, JERR_OUT_OF_MEMORY);
  }
}

// Room for a typical file (about four bits per pixel at this quality), so
// the output is seldom moved; only a hint, dropped when memory is short.
void ReserveTypicalSize(std::vector<std::uint8_t>& output, const TBitmap& bitmap) noexcept {
  const std::size_t pixels = std::size_t(bitmap.Width()) * std::size_t(bitmap.Height());
  try {
    output.reserve(output.size() + pixels / 2 + 1024);
  } catch (const std::exception&) {
  }
}

// Where the compressor's rows come from: rows of a 24- or 32-bit bitmap,
// top row first.
struct PixelSource {
  const TBitmap* bitmap;
  int bytesPerPixel;     // 3 (blue, green, red) or 4 (blue, green, red, unused)
  std::uint8_t* rgbRow;  // width * 3 bytes, when libjpeg cannot read BGR itself
};

J_COLOR_SPACE InputColorSpace([[maybe_unused]] const PixelSource& source) {
#if defined(JCS_EXTENSIONS)
  return source.bytesPerPixel == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR;
#else
  return JCS_RGB;
#endif
}

int InputComponents([[maybe_unused]] const PixelSource& source) {
#if defined(JCS_EXTENSIONS)
  return source.bytesPerPixel;
#else
  return 3;
#endif
}

JSAMPROW RowOf(const PixelSource& source, int y) {
  const std::uint8_t* row = source.bitmap->ScanLine(y);
#if defined(JCS_EXTENSIONS)
  return const_cast<JSAMPROW>(row);  // libjpeg only reads it
#else
  const int width = source.bitmap->Width();
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* pixel = row + std::size_t(x) * source.bytesPerPixel;
    source.rgbRow[3 * x] = pixel[2];
    source.rgbRow[3 * x + 1] = pixel[1];
    source.rgbRow[3 * x + 2] = pixel[0];
  }
  return source.rgbRow;
#endif
}

// The whole libjpeg session. Returns false when an error stopped it; its
// message code is then in `trap`. Nothing in this frame needs a destructor.
bool RunCompression(jpeg_compress_struct* info, ErrorTrap* trap, VectorDestination* destination,
                    const PixelSource* source) {
  if (setjmp(trap->jump) != 0) {
    return false;
  }
  jpeg_create_compress(info);
  destination->manager.init_destination = InitDestination;
  destination->manager.empty_output_buffer = EmptyOutputBuffer;
  destination->manager.term_destination = TermDestination;
  info->dest = &destination->manager;

  info->image_width = JDIMENSION(source->bitmap->Width());
  info->image_height = JDIMENSION(source->bitmap->Height());
  info->input_components = InputComponents(*source);
  info->in_color_space = InputColorSpace(*source);
  jpeg_set_defaults(info);
  jpeg_set_quality(info, kQuality, TRUE);
  info->dct_method = JDCT_FLOAT;  // jpeg_set_defaults chose the integer DCT

  jpeg_start_compress(info, TRUE);
  const int height = source->bitmap->Height();
  for (int y = 0; y < height; ++y) {
    JSAMPROW row = RowOf(*source, y);
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
  return true;
}

int BytesPerPixelOf(const TBitmap& bitmap) { return bitmap.BitsPerPixel() == 32 ? 4 : 3; }

}  // namespace

void CompressJpeg(const TBitmap& bitmap, std::vector<std::uint8_t>& output) {
  if (bitmap.Empty()) {
    return;
  }
  // Every other depth is converted to 24 bits first, as the platform does.
  const TBitmap* pixels = &bitmap;
  TBitmap converted;
  const int bitsPerPixel = bitmap.BitsPerPixel();
  if (bitsPerPixel != 24 && bitsPerPixel != 32) {
    converted = bitmap;
    converted.SetPixelFormat(TPixelFormat::pf24bit);
    pixels = &converted;
  }

  std::vector<std::uint8_t> rgbRow;
#if !defined(JCS_EXTENSIONS)
  rgbRow.resize(std::size_t(pixels->Width()) * 3);
#endif
  PixelSource source{pixels, BytesPerPixelOf(*pixels), rgbRow.data()};

  jpeg_compress_struct info{};
  ErrorTrap trap{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = ErrorExit;
  trap.manager.emit_message = IgnoreMessage;
  trap.manager.output_message = IgnoreOutput;
  const std::unique_ptr<std::uint8_t[]> chunk(new std::uint8_t[kChunkSize]);
  ReserveTypicalSize(output, *pixels);
  VectorDestination destination{};
  destination.output = &output;
  destination.start = output.size();
  destination.chunk = chunk.get();

  const bool compressed = RunCompression(&info, &trap, &destination, &source);
  jpeg_destroy_compress(&info);
  if (!compressed) {
    output.resize(destination.start);
    throw EJPEG(trap.messageCode, trap.text);
  }
}
