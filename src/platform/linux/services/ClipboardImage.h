#pragma once
// The picture formats the clipboard offers on X11: a PNG file (what other
// programs paste first) and a BMP file, both from the project's encoders,
// and the reading of either back into a bitmap.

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

// The picture as a PNG file made for time rather than size
// (codecs/png/PngFastEncoder.h), for a keeper that serves a paste while the
// file is still being made: the same pixels as EncodeClipboardPng, other
// bytes, handed to `sink` in parts as they are made.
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
