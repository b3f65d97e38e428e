#pragma once
// How the root window's pixels come from the server (its visual, depth and
// image format) and how they become the snapshot's: copied as they are
// where the snapshot holds the server's own layout (32-bit blue, green,
// red; 5-6-5 and 5-5-5 words), else converted to 32 bits a pixel with 8 bits
// a channel: any other true-colour masks (10 bits a channel at depth 30)
// by their masks, DirectColor channels through their colormap entries,
// indexed visuals (PseudoColor at depth 8) through the colormap's colours.

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/x11/XcbConnection.h"

enum class TXcbPixelPath : std::uint8_t {
  Copy32,      // 32 bits blue, green, red, a fourth byte to clear
  Copy16,      // 5-6-5 or 5-5-5 words, as our 16- and 15-bit bitmaps hold them
  ByMasks,     // true or direct colour of other masks, sizes or byte order
  ByColormap,  // an index into the colormap
  Unreadable,
};

struct TXcbPixelLayout {
  int Depth = 24;
  int BitsPerPixel = 32;  // of one pixel in an image (32 for depth 24)
  int ScanlinePad = 32;   // bits each image row is padded to
  bool MostSignificantFirst = false;  // the server's image byte order
  std::uint8_t VisualClass = XCB_VISUAL_CLASS_TRUE_COLOR;
  std::uint32_t RedMask = 0xFF0000, GreenMask = 0xFF00, BlueMask = 0xFF;
  xcb_colormap_t Colormap = XCB_NONE;  // the root's
  TXcbPixelPath Path = TXcbPixelPath::Copy32;
  std::string Problem;  // Unreadable: why, as a sentence's end

  // The snapshot's format: 15 or 16 bits where copied so, else 32.
  TPixelFormat SnapshotFormat() const;
};

// The root window's layout; Unreadable with its problem for a visual whose
// pixels cannot be told apart (fewer than 8 bits a pixel, masks that are not
// runs of bits, an unknown visual class).
TXcbPixelLayout RootPixelLayout(const TXcbConnection& connection);
// Sets Path (and Problem) of a layout whose format and visual are filled in.
void ChoosePixelPath(TXcbPixelLayout& layout);

// Turns rows of the server's pixels into 32-bit snapshot rows (blue, green,
// red, zero). Made for one capture: an indexed visual's colours are read
// from the colormap when it is made.
class TXcbPixelConverter {
 public:
  TXcbPixelConverter(const TXcbConnection& connection, const TXcbPixelLayout& layout);
  // False where the colormap could not be read.
  bool Ready() const { return ready_; }
  void ConvertRow(const std::uint8_t* from, std::uint8_t* to, std::size_t pixels) const;

 private:
  struct TChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::vector<std::uint8_t> Levels;  // 8-bit value of each of the channel's values
  };
  std::uint32_t PixelAt(const std::uint8_t* row, std::size_t index) const;

  TXcbPixelLayout layout_;
  TChannel channels_[3];              // red, green, blue (ByMasks)
  std::vector<std::uint32_t> colours_;  // 0x00RRGGBB by index (ByColormap)
  bool ready_ = false;
};
