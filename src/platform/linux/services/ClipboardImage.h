#pragma once
// The picture formats the clipboard offers on X11: a PNG file (what other
// programs paste first) and a BMP file, both from the project's encoders,
// and the reading of either back into a bitmap.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "gfx/Bitmap.h"

constexpr std::string_view PngMimeType = "image/png";
constexpr std::string_view BmpMimeType = "image/bmp";

std::vector<std::uint8_t> EncodeClipboardPng(const TBitmap& bitmap);
std::vector<std::uint8_t> EncodeClipboardBmp(const TBitmap& bitmap);

// Receives the parts of a file in order (together they are the file);
// returning false stops the encoding.
using TClipboardPartSink = std::function<bool(std::vector<std::uint8_t>&& part)>;

// The picture as a PNG file made for time rather than size, for a keeper
// that serves a paste while the file is still being made: the same pixels
// as EncodeClipboardPng, other bytes. 24- and 32-bit pictures go in strips
// of rows, each Sub-filtered and deflated at level 1 on its own on one of
// `threads` threads (0: one per core, at most 16) and joined into one zlib
// stream (FastClipboardPng.cpp); each strip reaches `sink` in its own IDAT
// chunk once it and every strip above it are done. Other pictures are one
// part, written by the project's encoder at level 1. `sink` is called on the
// calling thread. Raises what the encoders raise (EOutOfMemory, ...).
void EncodeClipboardPngFast(const TBitmap& bitmap, const TClipboardPartSink& sink,
                            unsigned threads = 0);
// The same file whole.
std::vector<std::uint8_t> EncodeClipboardPngFast(const TBitmap& bitmap, unsigned threads = 0);

// The picture of a PNG file as 24 bits per pixel (an alpha channel is
// dropped, 16-bit samples keep their high byte); nothing when the bytes are
// not a PNG file libpng can read.
std::optional<TBitmap> DecodeClipboardPng(const std::vector<std::uint8_t>& bytes);
// The picture of an uncompressed BMP file as the depth it holds (24 or 32
// bits, or indexed with its colour table); nothing for anything else.
std::optional<TBitmap> DecodeClipboardBmp(const std::vector<std::uint8_t>& bytes);
