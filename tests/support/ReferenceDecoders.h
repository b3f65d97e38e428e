#pragma once
// Our files read back by decoders that no one here wrote: libpng's simplified
// reader, giflib and libjpeg. libjpeg is there in every build; libpng and
// giflib in native builds (PngAndGifDecodersAvailable), elsewhere their
// decoders raise. Every decoder raises std::runtime_error with the decoder's
// own message for a file it cannot read.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Types.h"

// Top row first, 8 bits per sample: red, green, blue and, with four
// channels, alpha.
struct TDecodedImage {
  int Width = 0;
  int Height = 0;
  int Channels = 3;
  std::vector<std::uint8_t> Samples;
  std::string Warning;  // what libpng warned about while reading; empty when nothing

  const std::uint8_t* At(int x, int y) const {
    return &Samples[(std::size_t(y) * std::size_t(Width) + std::size_t(x)) * std::size_t(Channels)];
  }
  TColor Pixel(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return RGB(p[0], p[1], p[2]);
  }
};

// The first frame of a GIF file as giflib reads it, with the file's layout.
struct TDecodedGif {
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  bool HasGlobalColorMap = false;
  int ImageCount = 0;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Interlaced = false;
  std::vector<TColor> Palette;        // the frame's own colour table, else the global one
  std::vector<std::uint8_t> Indices;  // top row first

  TColor Pixel(int x, int y) const {
    return Palette.at(Indices[std::size_t(y) * std::size_t(Width) + std::size_t(x)]);
  }
};

enum class TPngChannels { Rgb, Rgba };

bool PngAndGifDecodersAvailable();

TDecodedImage DecodePng(const std::vector<std::uint8_t>& file,
                        TPngChannels channels = TPngChannels::Rgb);
TDecodedGif DecodeGif(const std::vector<std::uint8_t>& file);  // raises for a file without frames
TDecodedImage DecodeJpeg(const std::vector<std::uint8_t>& file);
