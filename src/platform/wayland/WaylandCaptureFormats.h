#pragma once
// The pixels of a screencopy buffer (wl_shm) turned into the snapshot's
// layout: 32-bit blue, green, red, 0 in the bitmap's bottom-up rows, the
// same bytes the X11 capture gives for the same screen (its fourth byte is 0
// there too).
//
// Formats: XRGB8888 and ARGB8888 (the bytes already are blue, green, red:
// the fourth byte is cleared), XBGR8888 and ABGR8888 (red and blue swapped),
// and the 10-bit XRGB2101010, ARGB2101010, XBGR2101010, ABGR2101010, whose
// channels keep their top 8 bits (v >> 2). That is exact for 8-bit content
// a compositor widened to 10 bits, whether it replicated the top bits
// ((v << 2) | (v >> 6)) or rounded (v * 1023 / 255): both give back v, and
// it is what pixman (and so grim) does. Alpha is never looked at: an
// output's buffer is what the screen shows.

#include <cstddef>
#include <cstdint>
#include <string>

// How one buffer's pixel maps to the 0x00RRGGBB word of the snapshot.
enum class TShmConversion : std::uint8_t { None, Xrgb8888, Xbgr8888, Xrgb2101010, Xbgr2101010 };

// The conversion of a wl_shm format (WL_SHM_FORMAT_*); None for one the
// capture does not read.
TShmConversion ConversionOf(std::uint32_t shmFormat);
// Lower is better: the 8-bit formats in the snapshot's own byte order first,
// then the swapped ones, then 10 bits; -1 for a format the capture does not
// read. Among several buffer events of one frame the best one is taken.
int FormatPreference(std::uint32_t shmFormat);
// "XRGB8888", ..., or the four-character code for another format
// ("NV12", else "0x%08x").
std::string ShmFormatName(std::uint32_t shmFormat);

// One pixel word of the buffer as the snapshot's 0x00RRGGBB word.
std::uint32_t ConvertPixel(TShmConversion conversion, std::uint32_t pixel);

// A buffer's pixels in memory, as the frame's events described them.
struct TFramePixels {
  const std::uint8_t* Data = nullptr;
  int Width = 0;  // the buffer's own size (the output's mode, not transformed)
  int Height = 0;
  std::size_t Stride = 0;
  TShmConversion Conversion = TShmConversion::None;
  bool YInvert = false;  // zwlr_screencopy_frame_v1 flags: rows stored bottom first
  int Transform = 0;     // the output's wl_output.transform
};

// Where the desktop pixel (x, y) of the output's area (x < width after the
// transform) lies in the buffer: the byte offset of its first pixel and the
// steps, in bytes, to its right and downward neighbours.
struct TFrameWalk {
  std::ptrdiff_t Origin = 0;
  std::ptrdiff_t StepX = 4;
  std::ptrdiff_t StepY = 0;
};
TFrameWalk WalkOf(const TFramePixels& frame);

// Writes rows [firstRow, endRow) of the output's desktop area (desktop
// orientation: the transform undone) into the snapshot's rows, bottom-up
// memory starting at `snapshotBits` with `snapshotStride` bytes a row and
// `snapshotHeight` rows, with the area's top-left pixel at (left, top).
// The caller has checked that the area lies inside the snapshot.
void ConvertFrameRows(const TFramePixels& frame, std::uint8_t* snapshotBits,
                      std::size_t snapshotStride, int snapshotHeight, int left, int top,
                      int firstRow, int endRow);
// Makes stores that bypassed the caches visible before the pixels are read.
void FinishConversion();
