// Whole runs on the simulated desktop: start-up, a grab, and what it left
// on the clipboard and in the picture folder.

#include <gtest/gtest.h>

#include "FramletRig.h"
#include "ReadBack.h"

namespace {

using rig::TFramletRig;

void ExpectRegionEqualsSnapshot(const TReadImage& image, const TBitmap& snapshot,
                                const TRect& band) {
  ASSERT_EQ(image.Width, band.Width());
  ASSERT_EQ(image.Height, band.Height());
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      ASSERT_EQ(image.At(x, y), snapshot.Pixel(band.Left + x, band.Top + y)) << x << "," << y;
}

TEST(WholeRun, GrabOnTwoMonitorsWithNegativeOriginAtEveryDepth) {
  for (int depth : {32, 24, 16, 8}) {
    for (bool cursor : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << depth << "-bit display, cursor " << (cursor ? "on" : "off"));
      TFramletRig r(depth);
      r.General["ShowCursor"] = cursor ? "1" : "0";
      r.Desktop.Mouse.SetPosition(TFramletRig::Screen(45, 70));  // inside the region below
      r.Start();
      // The window covers the virtual desktop from its negative left edge.
      EXPECT_EQ(r.Main().BoundsRect(), Rect(-640, 0, 800, 600));
      EXPECT_EQ(r.Run->VirtualScreenRect.Left, -640);
      const TBitmap& snapshot = r.Main().DesktopSnapshot();
      ASSERT_EQ(snapshot.Width(), 1440);
      EXPECT_EQ(snapshot.BitsPerPixel(), depth);
      // Image x 0 is the secondary monitor's left edge.
      EXPECT_EQ(snapshot.Pixel(0, 0), TFramletRig::AsDisplayHoldsIt(rig::DesktopColour(-640, 0)));
      // The cursor (the sim's arrow, hot spot 0, 0) is in the picture only when on.
      EXPECT_EQ(
          snapshot.Pixel(45, 70) != TFramletRig::AsDisplayHoldsIt(rig::DesktopColour(-595, 70)),
          cursor);

      r.Drag(TFramletRig::Screen(30, 60), TFramletRig::Screen(30 + 36, 60 + 20));
      const TRect band = Rect(30, 60, 67, 81);
      EXPECT_EQ(r.Main().LastRect, band);
      EXPECT_TRUE(r.Desktop.MessageBoxes.Shown().empty());
      const std::optional<TBitmap> clip = r.Desktop.Clipboard.GetBitmap();
      ASSERT_TRUE(clip.has_value());
      ASSERT_EQ(clip->Width(), 37);
      EXPECT_EQ(clip->Pixel(15, 10), snapshot.Pixel(45, 70));
      const std::string base = std::string(rig::PictureFolder) + "0001";
      for (const char* ext : {".bmp", ".gif", ".jpg", ".png"})
        EXPECT_TRUE(r.Desktop.Files.FileExists(base + ext)) << ext;
      ExpectRegionEqualsSnapshot(ReadBmp(r.Desktop.Files.HostPath(base + ".bmp")), snapshot, band);
      if (DecodersAvailable())
        ExpectRegionEqualsSnapshot(ReadPng(r.Desktop.Files.HostPath(base + ".png")), snapshot,
                                   band);
      // The band was erased before the cut and stays erased.
      EXPECT_EQ(snapshot.Pixel(30, 60),
                TFramletRig::AsDisplayHoldsIt(rig::DesktopColour(-610, 60)));
    }
  }
}

}  // namespace
