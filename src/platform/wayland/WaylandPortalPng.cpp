#include "platform/wayland/WaylandPortalPng.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/wayland/WaylandPortalPicture.h"

namespace {

// libpng's state, its reading from memory and its errors. libpng reports an
// error by a long jump back to the setjmp of the function that called it,
// so the functions that call libpng keep no object with a destructor.
struct TPngReader {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  const std::uint8_t* Data = nullptr;
  std::size_t Size = 0;
  std::size_t Offset = 0;
  char Error[200] = {};

  ~TPngReader() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

void OnError(png_structp png, png_const_charp message) {
  auto* reader = static_cast<TPngReader*>(png_get_error_ptr(png));
  std::snprintf(reader->Error, sizeof reader->Error, "%s", message ? message : "damaged");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep target, png_size_t length) {
  auto* reader = static_cast<TPngReader*>(png_get_io_ptr(png));
  if (length > reader->Size - reader->Offset) png_error(png, "the file ends early");
  std::memcpy(target, reader->Data + reader->Offset, length);
  reader->Offset += length;
}

// The header read and the transformations to blue, green, red, 0 set up.
bool ReadHeader(TPngReader& reader, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(reader.Png))) return false;
  png_set_read_fn(reader.Png, &reader, OnRead);
  png_set_crc_action(reader.Png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(reader.Png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_set_keep_unknown_chunks(reader.Png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_read_info(reader.Png, reader.Info);
  int depth = 0, colourType = 0;
  png_get_IHDR(reader.Png, reader.Info, &width, &height, &depth, &colourType, nullptr, nullptr,
               nullptr);
  png_set_expand(reader.Png);  // palette, small greys and tRNS to 8 bits a channel
  if (depth == 16) png_set_scale_16(reader.Png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(reader.Png);
  }
  // A screenshot is opaque; any alpha a portal writes is dropped.
  png_set_strip_alpha(reader.Png);
  png_set_bgr(reader.Png);
  png_set_filler(reader.Png, 0, PNG_FILLER_AFTER);
  png_set_interlace_handling(reader.Png);
  png_read_update_info(reader.Png, reader.Info);
  return png_get_rowbytes(reader.Png, reader.Info) == std::size_t(width) * 4;
}

bool ReadRows(TPngReader& reader, png_bytepp rows) {
  if (setjmp(png_jmpbuf(reader.Png))) return false;
  png_read_image(reader.Png, rows);
  return true;
}

}  // namespace

bool DecodePortalPng(const std::vector<std::uint8_t>& bytes,
                     const std::vector<TWaylandOutput>& outputs, TBitmap& snapshot,
                     std::string& error) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    error = "the portal's file is not a PNG picture";
    return false;
  }
  TPngReader reader;
  reader.Data = bytes.data();
  reader.Size = bytes.size();
  reader.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnError, OnWarning);
  if (reader.Png) reader.Info = png_create_info_struct(reader.Png);
  if (!reader.Png || !reader.Info) {
    error = "no memory to decode the portal's picture";
    return false;
  }
  png_uint_32 width = 0, height = 0;
  if (!ReadHeader(reader, width, height)) {
    error = std::string("the portal's PNG picture cannot be read: ") +
            (reader.Error[0] ? reader.Error : "its pixels have no format the capture reads");
    return false;
  }
  const std::optional<TPictureLayout> layout =
      width > 0x7FFFFFFF || height > 0x7FFFFFFF
          ? std::nullopt
          : PlanPortalPicture(int(width), int(height), outputs, error);
  if (!layout) {
    if (error.empty()) error = "the portal's picture is too large";
    return false;
  }
  const std::size_t stride = std::size_t(width) * 4;
  // Direct: the snapshot's rows themselves; else a picture of its own.
  std::unique_ptr<std::uint8_t[]> picture;
  if (!layout->Direct) picture = std::make_unique_for_overwrite<std::uint8_t[]>(stride * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = layout->Direct ? snapshot.ScanLine(int(y)) : picture.get() + stride * y;
  }
  if (!ReadRows(reader, rows.data())) {
    error = std::string("the portal's PNG picture is damaged: ") + reader.Error;
    return false;
  }
  if (layout->Direct) {
    BlackenOutsideParts(*layout, snapshot);
  } else {
    PlacePictureParts(*layout, picture.get(), stride, snapshot);
  }
  return true;
}
