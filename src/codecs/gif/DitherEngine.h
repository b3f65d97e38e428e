#pragma once
// The pixel walker of the colour reducer: rows alternately left to right and
// right to left. Without error diffusion each pixel gets the lookup's index
// for its own colour.

#include <cstdint>

class TColorLookup;

class TDitherEngine {
 public:
  TDitherEngine(TColorLookup& lookup, int width) : lookup_(lookup), width_(width) {}
  virtual ~TDitherEngine() = default;

  // From the current column to the row's end in the current direction:
  // indices[x] := the index for the blue-green-red pixel x of `pixels`.
  virtual void DitherRow(const std::uint8_t* pixels, std::uint8_t* indices);
  // Reverses the direction and starts the next row at its edge.
  virtual void NextLine();

  int Direction() const { return direction_; }
  int Column() const { return column_; }

 protected:
  TColorLookup& lookup_;
  int width_;
  int direction_ = 1;
  int column_ = 0;
};
