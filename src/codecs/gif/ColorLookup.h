#pragma once
// Colour lookups: map a colour to a palette index (and report that entry's
// colour, which error diffusion would use).

#include <array>
#include <cstdint>
#include <vector>

#include "codecs/gif/NearestColor.h"
#include "gfx/Types.h"

class TColorLookup {
 public:
  virtual ~TColorLookup() = default;

  // The index for (red, green, blue); the entry's colour goes to the out
  // parameters.
  virtual int Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t& outRed,
                     std::uint8_t& outGreen, std::uint8_t& outBlue) = 0;
  virtual int Colors() const = 0;

  // Indices of `count` blue-green-red pixels, visited from `pixels` onwards
  // in steps of `step` pixels (1 or -1) and stored at the same steps from
  // `indices`. The order matters to lookups that learn as they go.
  virtual void LookupPixels(const std::uint8_t* pixels, std::uint8_t* indices, int count, int step);
};

// Nearest entry of a palette (smallest squared distance, lowest index on
// ties); runs of one colour cost one comparison.
class TSlowColorLookup : public TColorLookup {
 public:
  explicit TSlowColorLookup(const std::vector<TRGBQuad>& palette);
  int Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t& outRed,
             std::uint8_t& outGreen, std::uint8_t& outBlue) override;
  int Colors() const override { return int(palette_.size()); }
  void LookupPixels(const std::uint8_t* pixels, std::uint8_t* indices, int count,
                    int step) override;

 private:
  // The answers for the colours met last, one slot per hash of the colour:
  // small enough for the processor's nearest caches, where the search's
  // boxes and memo are not (a desktop has a few thousand colours).
  struct TRecentAnswer {
    std::uint32_t Color = 0xFFFFFFFFu;  // no 24-bit colour
    std::uint32_t Index = 0;
  };
  static constexpr int RecentBits = 12;
  int Nearest(std::uint32_t color) {
    TRecentAnswer& slot = recent_[(color * 2654435761u) >> (32 - RecentBits)];
    if (slot.Color != color)
      slot = {color, std::uint32_t(search_.Nearest(std::uint8_t(color >> 16),
                                                   std::uint8_t(color >> 8), std::uint8_t(color)))};
    return int(slot.Index);
  }

  std::vector<TRGBQuad> palette_;
  TNearestColorSearch search_;
  std::vector<TRecentAnswer> recent_;
};

// Index 1 (white) when 77 red + 150 green + 29 blue >= 32513, else 0.
class TMonochromeLookup : public TColorLookup {
 public:
  int Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t& outRed,
             std::uint8_t& outGreen, std::uint8_t& outBlue) override;
  int Colors() const override { return 2; }
};

// (77 red + 150 green + 29 blue) >> 8 into 256 greys.
class TGrayScaleLookup : public TColorLookup {
 public:
  int Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t& outRed,
             std::uint8_t& outGreen, std::uint8_t& outBlue) override;
  int Colors() const override { return 256; }
};

// 36 r + 6 g + b with each level (channel + 3) / 51, into the 216-colour cube.
class TNetscapeColorLookup : public TColorLookup {
 public:
  int Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t& outRed,
             std::uint8_t& outGreen, std::uint8_t& outBlue) override;
  int Colors() const override { return 216; }
};

// An inverse table of 32768 cells over the top five bits of each channel
// (blue highest), seeded with the first entry falling into each cell; an
// empty cell is filled, when first asked, with the entry of smallest sum of
// absolute channel differences to the colour asked (first minimum wins).
class TFastColorLookup : public TColorLookup {
 public:
  explicit TFastColorLookup(const std::vector<TRGBQuad>& palette);
  int Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t& outRed,
             std::uint8_t& outGreen, std::uint8_t& outBlue) override;
  int Colors() const override { return int(palette_.size()); }

 private:
  static int CellOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ((blue >> 3) << 10) | ((green >> 3) << 5) | (red >> 3);
  }

  std::vector<TRGBQuad> palette_;
  std::vector<std::int16_t> cells_;  // -1: not filled yet
};
