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
      r.General["ShowCursor"] = std::string(cursor ? "1" : "0");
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

TEST(WholeRun, WindowShowsTheFrozenDesktopUnscaled) {
  TFramletRig r;
  r.Start();
  TSimWindow& window = static_cast<TSimWindow&>(r.Main().Peer());
  EXPECT_EQ(window.BorderStyle(), TFormBorderStyle::bsNone);
  EXPECT_EQ(window.FormStyle(), TFormStyle::fsStayOnTop);
  const TBitmap& shown = window.Picture();
  ASSERT_EQ(shown.Width(), 1440);
  ASSERT_EQ(shown.Height(), 600);
  for (TPoint p : {TPoint{0, 0}, TPoint{639, 479}, TPoint{640, 0}, TPoint{1439, 599}})
    EXPECT_EQ(shown.Pixel(p.X, p.Y), r.Main().DesktopSnapshot().Pixel(p.X, p.Y))
        << p.X << "," << p.Y;
  // The crosshair over the picture.
  r.Input().MouseMove(TFramletRig::Screen(100, 100));
  EXPECT_EQ(r.Input().CursorAt(TFramletRig::Screen(100, 100)), TCursor::crCross);
}

TEST(WholeRun, LongSaveShowsTheHourglassAndClicksWhenDone) {
  TFramletRig r;
  for (const char* key : {"SaveBmpFile", "SaveJpgFile", "SavePngFile", "CopyToClipboard"})
    r.General[key] = std::string("0");
  r.General["SoundOn"] = "1";
  r.Start();
  const std::size_t beepsBefore = r.Desktop.Sound.Beeps().size();  // the snapshot sound
  // 1000 x 500 pixels of GIF: an estimate of 0.865 s.
  r.Drag(TFramletRig::Screen(0, 0), TFramletRig::Screen(999, 499));
  std::vector<unsigned> frequencies;
  for (std::size_t i = beepsBefore; i < r.Desktop.Sound.Beeps().size(); ++i)
    frequencies.push_back(r.Desktop.Sound.Beeps()[i].Frequency);
  EXPECT_EQ(frequencies, (std::vector<unsigned>{500, 2000}));
  EXPECT_TRUE(r.Desktop.Files.FileExists(std::string(rig::PictureFolder) + "0001.gif"));
  // The crosshair is back.
  EXPECT_EQ(r.Main().Image->Cursor(), TCursor::crCross);
  EXPECT_EQ(r.Run->Application.Cursor(), TCursor::crCross);
}

}  // namespace
