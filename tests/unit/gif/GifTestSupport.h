#pragma once
// Helpers shared by the GIF encoder tests: bitmaps from colour functions,
// a plain GIF LZW decoder, and a straightforward reference reducer that
// follows the rules pixel by pixel with no shortcuts.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "codecs/gif/GifImage.h"
#include "gfx/Bitmap.h"
#include "gfx/Stream.h"

namespace gif_test {

// A bitmap whose pixel (x, y) has colour(x, y).
TBitmap MakeBitmap(int width, int height, TPixelFormat format,
                   const std::function<TColor(int x, int y)>& color);

// Random colours drawn from `distinct` colours (0: any 24-bit colour), in
// runs of 1 to `maxRun` equal pixels.
TBitmap RandomBitmap(std::mt19937& random, int width, int height, int distinct, int maxRun);

std::vector<std::uint8_t> SaveToBytes(TGIFImage& image);

// A frame's index data as a vector.
std::vector<std::uint8_t> FrameIndices(const TGIFSubImage& frame);

// The sub-blocks of one image data stream starting at `offset` (just after
// the minimum code size byte), joined; `offset` ends after the terminator.
std::vector<std::uint8_t> JoinSubBlocks(const std::vector<std::uint8_t>& bytes,
                                        std::size_t& offset);

// Codes of an LZW stream, read with the decoder's width rule; also gives
// the decoded indices.
struct TDecodedLzw {
  std::vector<int> Codes;
  std::vector<std::uint8_t> Indices;
  std::vector<int> Widths;  // width each code was read at
};
TDecodedLzw DecodeLzw(const std::vector<std::uint8_t>& data, int codeSize);

// The frame data stream (minimum code size, sub-blocks, terminator) made
// literally: a map as string table, one look-up per pixel. `clears`, when
// given, receives the pixel positions at which the full table was cleared.
std::vector<std::uint8_t> ReferenceLzw(const std::vector<std::uint8_t>& indices, int bitsPerPixel,
                                       std::vector<std::size_t>* clears = nullptr);

// Nearest entry by a full scan: smallest squared distance, lowest index.
int ReferenceNearest(const std::vector<TRGBQuad>& palette, int red, int green, int blue);

// The reducer's result for rmOctreeWithSystemColors without dithering,
// computed literally: one pointer-linked octree insertion per pixel and a full
// palette scan per pixel. Indices row by row from the top.
struct TReferenceReduction {
  std::vector<TRGBQuad> Palette;
  std::vector<std::uint8_t> Indices;
};
TReferenceReduction ReferenceReduce(const TBitmap& source24);

}  // namespace gif_test
