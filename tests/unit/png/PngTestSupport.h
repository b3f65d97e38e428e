#pragma once
// Helpers for the PNG tests: splitting a datastream into its chunks,
// inflating the image data, and small bitmaps that show faults.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"

class TPNGObject;

struct TParsedChunk {
  std::string Type;
  std::vector<std::uint8_t> Data;
  std::uint32_t StoredCrc = 0;
  std::uint32_t ComputedCrc = 0;
};

// The bytes a TPNGObject writes.
std::vector<std::uint8_t> SavedBytes(TPNGObject& png);

// Splits the chunks after the 8-byte signature; fails the test on a
// truncated stream.
std::vector<TParsedChunk> ParseChunks(const std::vector<std::uint8_t>& file);
std::vector<std::string> ChunkTypes(const std::vector<TParsedChunk>& chunks);
// All IDAT data in order.
std::vector<std::uint8_t> JoinedImageData(const std::vector<TParsedChunk>& chunks);
// The inflated zlib stream; fails the test on a broken stream.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& zlibStream);
// zlib's one-shot deflate with the encoder's parameters.
std::vector<std::uint8_t> DeflateAtOnce(const std::vector<std::uint8_t>& data, int level);

// A bitmap filled with a pattern that differs per pixel and channel.
TBitmap PatternBitmap(int width, int height, TPixelFormat format, unsigned seed = 1);

std::uint32_t BigEndian32(const std::uint8_t* bytes);

// A small reference decoder for the images the encoder writes (truecolour
// depth 8, indexed depth 1, 4 or 8; interlaced or not): every pixel from the
// top-left, row by row, as 0x00RRGGBB or as its palette index.
std::vector<std::uint32_t> DecodePixels(const std::vector<std::uint8_t>& file);

// The same values read from a bitmap: truecolour as 0x00RRGGBB, indices for
// 1, 4 and 8 bits per pixel.
std::vector<std::uint32_t> BitmapPixels(const TBitmap& bitmap);
