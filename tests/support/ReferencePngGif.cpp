// libpng's simplified reader and giflib, where the build has them.

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "support/ReferenceDecoders.h"

#if FRAMLET_HAVE_PNG_GIF_DECODERS
#include <gif_lib.h>
#include <png.h>

bool PngAndGifDecodersAvailable() { return true; }

TDecodedImage DecodePng(const std::vector<std::uint8_t>& file, TPngChannels channels) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) {
    throw std::runtime_error(std::string("libpng: ") + png.message);
  }
  png.format = channels == TPngChannels::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  TDecodedImage image;
  image.Width = int(png.width);
  image.Height = int(png.height);
  image.Channels = channels == TPngChannels::Rgba ? 4 : 3;
  image.Samples.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.Samples.data(), 0, nullptr)) {
    const std::string message = png.message;
    png_image_free(&png);
    throw std::runtime_error("libpng: " + message);
  }
  if (png.warning_or_error != 0) image.Warning = png.message;
  return image;
}

namespace {

struct TMemoryInput {
  const std::vector<std::uint8_t>* Bytes;
  std::size_t Position = 0;
};

int ReadFromMemory(GifFileType* file, GifByteType* buffer, int count) {
  auto* input = static_cast<TMemoryInput*>(file->UserData);
  const std::size_t available = input->Bytes->size() - input->Position;
  const std::size_t taken = std::min(available, std::size_t(count));
  std::memcpy(buffer, input->Bytes->data() + input->Position, taken);
  input->Position += taken;
  return int(taken);
}

std::vector<TColor> ColorsOf(const ColorMapObject* map) {
  std::vector<TColor> colors;
  if (map == nullptr) return colors;
  for (int i = 0; i < map->ColorCount; ++i) {
    colors.push_back(RGB(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
  }
  return colors;
}

}  // namespace

TDecodedGif DecodeGif(const std::vector<std::uint8_t>& file) {
  TMemoryInput input{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&input, ReadFromMemory, &error);
  if (gif == nullptr) throw std::runtime_error(std::string("giflib: ") + GifErrorString(error));
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
    const std::string message =
        gif->ImageCount < 1 ? "no image in the file" : GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    throw std::runtime_error("giflib: " + message);
  }
  TDecodedGif decoded;
  decoded.ScreenWidth = gif->SWidth;
  decoded.ScreenHeight = gif->SHeight;
  decoded.HasGlobalColorMap = gif->SColorMap != nullptr;
  decoded.ImageCount = gif->ImageCount;
  const SavedImage& frame = gif->SavedImages[0];
  decoded.Left = frame.ImageDesc.Left;
  decoded.Top = frame.ImageDesc.Top;
  decoded.Width = frame.ImageDesc.Width;
  decoded.Height = frame.ImageDesc.Height;
  decoded.Interlaced = frame.ImageDesc.Interlace;
  decoded.Palette =
      ColorsOf(frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : gif->SColorMap);
  decoded.Indices.assign(frame.RasterBits, frame.RasterBits + std::size_t(decoded.Width) *
                                                                  std::size_t(decoded.Height));
  DGifCloseFile(gif, &error);
  return decoded;
}

#else
bool PngAndGifDecodersAvailable() { return false; }
TDecodedImage DecodePng(const std::vector<std::uint8_t>&, TPngChannels) {
  throw std::runtime_error("no PNG decoder in this build");
}
TDecodedGif DecodeGif(const std::vector<std::uint8_t>&) {
  throw std::runtime_error("no GIF decoder in this build");
}
#endif
