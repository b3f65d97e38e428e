#pragma once
// One bitmap compressed by libjpeg: quality 90, baseline, floating-point DCT,
// 4:2:0 YCbCr with the JFIF APP0 and the standard Huffman tables.

#include <cstdint>
#include <vector>

class TBitmap;

// Appends the complete JPEG file of `bitmap` to `output`. A bitmap without
// pixels gives no bytes. Raises EJPEG on a libjpeg error, EOutOfMemory when
// the buffers cannot be had; nothing leaks on either path.
void CompressJpeg(const TBitmap& bitmap, std::vector<std::uint8_t>& output);
