// Writing a bitmap straight from its rows gives the bytes of Assign followed
// by a save, for every depth, filter set and interlace mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/png/PngErrors.h"
#include "codecs/png/PngImage.h"
#include "gfx/Bitmap.h"
#include "gfx/Stream.h"
#include "unit/png/PngTestSupport.h"

namespace {

TEST(PngBorrowedRows, SameBytesAsAssignAndSave) {
  struct Case {
    TPixelFormat format;
    TPngFilterSet filters;
    std::uint8_t interlace;
    bool transparent;
  } cases[] = {
      {TPixelFormat::pf32bit, PngFilterBit(ftSub), 0, false},
      {TPixelFormat::pf24bit, PngFilterBit(ftSub), 0, false},
      {TPixelFormat::pf32bit, PngAllFilters, 0, false},  // Up, Average, Paeth see the row above
      {TPixelFormat::pf32bit, PngAllFilters, 1, false},
      {TPixelFormat::pf24bit, PngFilterBit(ftPaeth), 1, true},
      {TPixelFormat::pf16bit, PngFilterBit(ftSub), 0, false},  // own store
      {TPixelFormat::pf8bit, PngAllFilters, 1, false},
  };
  // Odd widths: rows with padding, passes of uneven width.
  for (const Case& c : cases) {
    for (int width : {1, 7, 33}) {
      SCOPED_TRACE(std::to_string(int(c.format)) + " filters " + std::to_string(c.filters) +
                   " interlace " + std::to_string(c.interlace) + " width " + std::to_string(width));
      TBitmap bitmap = PatternBitmap(width, 9, c.format, unsigned(width));
      bitmap.Transparent = c.transparent;
      TPNGObject assigned;
      assigned.SetFilterSet(c.filters);
      assigned.SetInterlaceMode(c.interlace);
      assigned.Assign(bitmap);
      const std::vector<std::uint8_t> expected = SavedBytes(assigned);

      TPNGObject direct;
      direct.SetFilterSet(c.filters);
      direct.SetInterlaceMode(c.interlace);
      TMemoryStream stream;
      direct.SaveBitmapToStream(bitmap, stream);
      EXPECT_EQ(stream.Bytes(), expected);
      // Nothing of the bitmap stays behind in the object.
      EXPECT_EQ(direct.ChunkList().Count(), 0);
    }
  }
}

TEST(PngBorrowedRows, EmptyBitmapIsRefusedAndLeavesNoChunks) {
  TPNGObject png;
  png.Assign(PatternBitmap(3, 3, TPixelFormat::pf24bit));
  TMemoryStream stream;
  EXPECT_THROW(png.SaveBitmapToStream(TBitmap(), stream), EPNGNoImageData);
  EXPECT_EQ(png.ChunkList().Count(), 0);
}

}  // namespace
