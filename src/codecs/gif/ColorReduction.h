#pragma once
// The colour reducer: a true-colour bitmap in, an 8-bit indexed bitmap out
// (a palette of up to 256 colours and one palette index per pixel).

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Types.h"

class TBitmap;
class TColorLookup;
class TDitherEngine;

enum TColorReduction : std::uint8_t {
  rmNoReduction = 0,             // a 24-bit copy of the source
  rmSystemColors20 = 1,          // the platform's default palette
  rmSystemHalftone = 2,          // not provided: raises GIFException
  rmSystemGrays4 = 3,            // 0, 128, 192, 255
  rmBlackAndWhite = 4,           // black, white
  rmGrays256 = 5,                // entry i = (i, i, i)
  rmWebCube216 = 6,              // entry 36r + 6g + b = (51r, 51g, 51b)
  rmOctreeColors = 7,            // 2^bitDepth octree colours
  rmOctreeWithSystemColors = 8,  // 20 default-palette colours + 236 octree colours
  rmGivenPalette = 9,            // a copy of the caller's palette
};

enum TDitherMode : std::uint8_t {
  dmNoDiffusion = 0,
  // Error diffusion; not provided, raises GIFException.
  dmFloydSteinberg = 1,
  dmStucki = 2,
  dmSierra = 3,
  dmJaJuNi = 4,
  dmSteveArche = 5,
  dmBurkes = 6,
};

// The unit-wide forced method: when not rmNoReduction, every reduction uses
// it in place of the method asked for (unless that is rmNoReduction).
void SetForcedColorReduction(TColorReduction method);
TColorReduction ForcedColorReduction();

// Reduces `source` with `method` (replaced by the unit-wide forced method
// unless it is rmNoReduction) and returns a new bitmap: for every method but
// rmNoReduction 8 bits per pixel with the palette as colour table. The source
// is converted in place to 24 bits per pixel (colours unchanged), except for
// rmNoReduction. A method or dither mode outside its table, or a palette
// without colours, gives an empty bitmap; the halftone palette and the error
// diffusion modes raise GIFException (not provided).
std::unique_ptr<TBitmap> ReduceColors(TBitmap& source, TColorReduction method, TDitherMode dither,
                                      int bitDepth, const std::vector<TRGBQuad>* palette);

// The steps of ReduceColors for a method other than rmNoReduction, for
// callers that place the indices themselves: the constructor converts the
// source and builds the palette (raising what ReduceColors raises), then
// ReduceRow gives the result's rows, each called once, top to bottom.
class TColorReducer {
 public:
  TColorReducer(TBitmap& source, TColorReduction method, TDitherMode dither, int bitDepth,
                const std::vector<TRGBQuad>* palette);
  ~TColorReducer();
  TColorReducer(const TColorReducer&) = delete;
  TColorReducer& operator=(const TColorReducer&) = delete;

  // False where ReduceColors gives an empty bitmap; then there are no rows.
  bool HasResult() const { return engine_ != nullptr; }
  int Width() const;
  int Height() const;
  // The result's colour table: the palette, padded with black to 256 entries.
  std::vector<TRGBQuad> ColorTable() const;
  // Writes the Width() indices of row `y` (the next row) to `indices`.
  void ReduceRow(int y, std::uint8_t* indices);

 private:
  TBitmap& source_;
  std::vector<TRGBQuad> palette_;
  std::unique_ptr<TColorLookup> lookup_;
  std::unique_ptr<TDitherEngine> engine_;
};
