#pragma once
// The picture formats the clipboard offers on X11: a PNG file (what other
// programs paste first) and a BMP file, both from the project's encoders,
// and the reading of either back into a bitmap.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "codecs/png/PngFastEncoder.h"
#include "gfx/Bitmap.h"

constexpr std::string_view PngMimeType = "image/png";
constexpr std::string_view BmpMimeType = "image/bmp";

std::vector<std::uint8_t> EncodeClipboardPng(const TBitmap& bitmap);
std::vector<std::uint8_t> EncodeClipboardBmp(const TBitmap& bitmap);

// The BMP file of `bitmap` (the bytes of EncodeClipboardBmp) in two parts,
// made without copying the pixels where the file's rows are the bitmap's
// own memory: its headers, then `Rows` bytes at `RowsAt` in the bitmap,
// which must outlive it; else (dirty row padding) `Headers` is the whole
// file and `Rows` 0. Raises what the BMP writer raises.
struct TClipboardBmpParts {
  std::vector<std::uint8_t> Headers;
  const std::uint8_t* RowsAt = nullptr;
  std::size_t Rows = 0;
};
TClipboardBmpParts ClipboardBmpParts(const TBitmap& bitmap);

// The picture as a PNG file made for time rather than size
// (codecs/png/PngFastEncoder.h), for a keeper that must offer the picture
// soon: the same pixels as EncodeClipboardPng, other bytes, handed to
// `sink` in parts as they are made.
using TClipboardPartSink = TPngPartSink;
inline void EncodeClipboardPngFast(const TBitmap& bitmap, const TClipboardPartSink& sink,
                                   unsigned threads = 0) {
  EncodePngFast(bitmap, sink, threads);
}
// The same file whole.
inline std::vector<std::uint8_t> EncodeClipboardPngFast(const TBitmap& bitmap,
                                                        unsigned threads = 0) {
  return EncodePngFast(bitmap, threads);
}

// The picture of a PNG file as 24 bits per pixel (an alpha channel is
// dropped, 16-bit samples keep their high byte); nothing when the bytes are
// not a PNG file libpng can read.
std::optional<TBitmap> DecodeClipboardPng(const std::vector<std::uint8_t>& bytes);
// The picture of an uncompressed BMP file as the depth it holds (24 or 32
// bits, or indexed with its colour table); nothing for anything else.
std::optional<TBitmap> DecodeClipboardBmp(const std::vector<std::uint8_t>& bytes);
