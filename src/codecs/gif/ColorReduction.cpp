#include "codecs/gif/ColorReduction.h"

#include <algorithm>
#include <memory>

#include "codecs/gif/ColorLookup.h"
#include "codecs/gif/DibReader.h"
#include "codecs/gif/DibWriter.h"
#include "codecs/gif/DitherEngine.h"
#include "codecs/gif/GifException.h"
#include "codecs/gif/ReductionPalettes.h"
#include "gfx/Bitmap.h"
#include "gfx/Palettes.h"

namespace {
TColorReduction forcedColorReduction = rmNoReduction;

struct TReductionPlan {
  std::vector<TRGBQuad> Palette;
  std::unique_ptr<TColorLookup> Lookup;
};

// Palette and lookup of `method`; no lookup for a method outside the table.
TReductionPlan PlanReduction(TColorReduction method, const TDIBReader& reader, int bitDepth,
                             const std::vector<TRGBQuad>* given) {
  TReductionPlan plan;
  switch (method) {
    case rmSystemColors20:
      plan.Palette = SystemDefaultPalette();
      break;
    case rmSystemHalftone:
      throw GIFException("Unsupported color reduction method");
    case rmSystemGrays4:
      plan.Palette = SystemGrays4Palette();
      break;
    case rmBlackAndWhite:
      plan.Palette = BlackAndWhitePalette();
      plan.Lookup = std::make_unique<TMonochromeLookup>();
      return plan;
    case rmGrays256:
      plan.Palette = Grays256Palette();
      plan.Lookup = std::make_unique<TGrayScaleLookup>();
      return plan;
    case rmWebCube216:
      plan.Palette = WebCube216Palette();
      plan.Lookup = std::make_unique<TNetscapeColorLookup>();
      return plan;
    case rmOctreeColors:
      // More than 8 bits would give indices a GIF cannot hold.
      if (bitDepth < 1 || bitDepth > 8) throw GIFException("Invalid color reduction bit depth");
      plan.Palette = OctreePalette(reader, 1 << bitDepth, 8, false);
      plan.Lookup = std::make_unique<TFastColorLookup>(plan.Palette);
      return plan;
    case rmOctreeWithSystemColors:
      plan.Palette = OctreePalette(reader, 256, 8, true);
      break;
    case rmGivenPalette:
      if (given != nullptr)
        plan.Palette.assign(given->begin(), given->begin() + std::ptrdiff_t(std::min<std::size_t>(
                                                                 given->size(), 256)));
      break;
    default:
      return plan;
  }
  plan.Lookup = std::make_unique<TSlowColorLookup>(plan.Palette);
  return plan;
}

std::unique_ptr<TDitherEngine> MakeDitherEngine(TDitherMode mode, TColorLookup& lookup, int width) {
  if (mode == dmNoDiffusion) return std::make_unique<TDitherEngine>(lookup, width);
  if (mode <= dmBurkes) throw GIFException("Unsupported dither mode");
  return nullptr;
}
}  // namespace

void SetForcedColorReduction(TColorReduction method) { forcedColorReduction = method; }
TColorReduction ForcedColorReduction() { return forcedColorReduction; }

std::unique_ptr<TBitmap> ReduceColors(TBitmap& source, TColorReduction method, TDitherMode dither,
                                      int bitDepth, const std::vector<TRGBQuad>* palette) {
  auto result = std::make_unique<TBitmap>();
  if (method == rmNoReduction) {
    *result = source;
    result->SetPixelFormat(TPixelFormat::pf24bit);
    return result;
  }

  TColorReducer reducer(source, method, dither, bitDepth, palette);
  if (!reducer.HasResult()) return result;
  TDIBWriter writer(*result, TPixelFormat::pf8bit, reducer.Width(), reducer.Height(),
                    reducer.ColorTable());
  for (int y = 0; y < reducer.Height(); ++y) reducer.ReduceRow(y, writer.ScanLine(y));
  writer.Finish();
  return result;
}

TColorReducer::TColorReducer(TBitmap& source, TColorReduction method, TDitherMode dither,
                             int bitDepth, const std::vector<TRGBQuad>* palette)
    : source_(source) {
  TDIBReader reader(source, TPixelFormat::pf24bit);
  if (forcedColorReduction != rmNoReduction) method = forcedColorReduction;
  TReductionPlan plan = PlanReduction(method, reader, bitDepth, palette);
  palette_ = std::move(plan.Palette);
  lookup_ = std::move(plan.Lookup);
  if (!lookup_ || lookup_->Colors() == 0) return;
  engine_ = MakeDitherEngine(dither, *lookup_, reader.Width());
}

TColorReducer::~TColorReducer() = default;

int TColorReducer::Width() const { return source_.Width(); }
int TColorReducer::Height() const { return source_.Height(); }

std::vector<TRGBQuad> TColorReducer::ColorTable() const { return DibColorTable(palette_); }

void TColorReducer::ReduceRow(int y, std::uint8_t* indices) {
  engine_->DitherRow(source_.ScanLine(y), indices);
  engine_->NextLine();
}
