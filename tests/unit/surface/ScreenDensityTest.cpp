// The program at 96, 144 and 192 dpi: the menu's pictures drawn for the
// density (with detail finer than the 2 x 2 blocks an enlarged 16-pixel
// picture has), the hint panel's and the magnifier's texts grown beside the
// menu's, laid out within the magnifier's view width, while the frozen
// desktop and the zoom stay one screen pixel per pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "FramletRig.h"
#include "magnifier/MagnifierLabelLayout.h"
#include "magnifier/ZoomGeometry.h"
#include "surface/MenuPictures.h"
#include "ui/Scaling.h"

namespace {

using rig::TFramletRig;

constexpr TMenuPicture AllPictures[] = {TMenuPicture::Magnifier,  TMenuPicture::Sound,
                                        TMenuPicture::NoSound,    TMenuPicture::SoundFile,
                                        TMenuPicture::Clock,      TMenuPicture::UnionFlag,
                                        TMenuPicture::GermanFlag, TMenuPicture::Folder,
                                        TMenuPicture::Help,       TMenuPicture::Exit};

// The 16-pixel picture enlarged by nearest neighbours, as a toolkit blows it up.
TBitmap Enlarged(const TBitmap& small, int size) {
  TBitmap large(size, size, small.PixelFormat());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) large.SetPixel(x, y, small.Pixel(x * 16 / size, y * 16 / size));
  return large;
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// Whether some 2 x 2 block on even coordinates holds two colours.
bool HasDetailFinerThanTwoPixelBlocks(const TBitmap& picture) {
  for (int y = 0; y + 1 < picture.Height(); y += 2)
    for (int x = 0; x + 1 < picture.Width(); x += 2) {
      const TColor corner = picture.Pixel(x, y);
      if (picture.Pixel(x + 1, y) != corner || picture.Pixel(x, y + 1) != corner ||
          picture.Pixel(x + 1, y + 1) != corner)
        return true;
    }
  return false;
}

TEST(MenuPictures, EachIsDrawnForItsSizeNotEnlarged) {
  for (const TMenuPicture picture : AllPictures) {
    SCOPED_TRACE(int(picture));
    TBitmap small;
    DrawMenuPicture(small, picture);
    ASSERT_EQ(small.Width(), 16);
    for (const int size : {24, 32}) {
      SCOPED_TRACE(size);
      TBitmap large;
      DrawMenuPicture(large, picture, size);
      ASSERT_EQ(large.Width(), size);
      ASSERT_EQ(large.Height(), size);
      std::set<TColor> colours;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) colours.insert(large.Pixel(x, y));
      EXPECT_GE(colours.size(), 2u) << "a picture of one colour";
      EXPECT_FALSE(SamePixels(large, Enlarged(small, size)));
      if (size == 32) {
        EXPECT_TRUE(HasDetailFinerThanTwoPixelBlocks(large));
      }
    }
  }
}

TEST(ScreenDensityRun, TextsAndPicturesGrowWhatShowsScreenPixelsDoesNot) {
  for (const int pixelsPerInch : {96, 144, 192}) {
    SCOPED_TRACE(pixelsPerInch);
    TFramletRig r;
    r.Desktop.Windows.SetPixelsPerInch(pixelsPerInch);
    r.Start();
    const auto scaled = [&](int designed) {
      return ScaledToPixelsPerInch(designed, pixelsPerInch);
    };

    r.RightClick(TFramletRig::Screen(300, 300));
    const TMenuEntry* folder = r.Input().FindMenuEntry({"Picture file path"});
    ASSERT_TRUE(folder && folder->Picture);
    EXPECT_EQ(folder->Picture->Width(), scaled(16));
    EXPECT_EQ(folder->Picture->Height(), scaled(16));
    r.Input().CancelMenu();

    TFormMain& main = r.Main();
    EXPECT_EQ(main.PanelHint->Height(), scaled(19));
    EXPECT_EQ(main.PanelHint->Font().Height, scaled(13));
    EXPECT_EQ(main.Font().Height, scaled(13));
    // The frozen desktop: the snapshot unscaled over the virtual desktop.
    EXPECT_EQ(main.Image->Picture().Width(), 1440);
    EXPECT_EQ(main.ClientWidth(), 1440);

    TFormMagnifier& magnifier = r.Magnifier();
    // The zoom: the view and its bitmap at their sizes in screen pixels.
    EXPECT_EQ(magnifier.ClientWidth(), ViewportSize);
    EXPECT_EQ(magnifier.Panel->Width(), ViewportSize);
    EXPECT_EQ(magnifier.Panel->Height(), ViewportSize);
    EXPECT_EQ(magnifier.Image->Picture().Width(), ZoomBitmapSize);
    TLabel* const labels[] = {magnifier.LabelX,     magnifier.LabelY,    magnifier.LabelRed,
                              magnifier.LabelGreen, magnifier.LabelBlue, magnifier.LabelDeltaX,
                              magnifier.LabelDeltaY};
    const int fontHeight = labels[0]->Font().Height;
    if (pixelsPerInch == 96) {
      EXPECT_EQ(fontHeight, 13);
      const int lefts[] = {6, 58, 120, 170, 220, 110, 186};
      for (std::size_t i = 0; i < std::size(labels); ++i) {
        EXPECT_EQ(labels[i]->Left(), lefts[i]) << i;
        EXPECT_EQ(labels[i]->Top(), 269) << i;
      }
      EXPECT_EQ(magnifier.ClientHeight(), 269 + labels[2]->Height() + 4);
      continue;
    }
    EXPECT_GT(fontHeight, 13);
    EXPECT_LE(fontHeight, scaled(13));
    // Each label in a slot as wide as its widest text, the slots of a row
    // side by side within the view's width, the rows below the view.
    std::map<int, std::vector<std::pair<int, int>>>
        rows;  // top -> (left, right) of the colour or size row
    for (std::size_t i = 0; i < std::size(labels); ++i) {
      TLabel* label = labels[i];
      EXPECT_EQ(label->Font().Height, fontHeight) << i;
      EXPECT_GE(label->Top(), ViewportSize) << i;
      EXPECT_LE(label->Top() + label->Height(), magnifier.ClientHeight()) << i;
      const int width =
          r.Input().TextExtent({label->Font().Name, fontHeight}, WidestMagnifierLabelTexts()[i]).cx;
      EXPECT_LE(label->Left() + width, ViewportSize) << i;
      const bool sizeLabel = i >= 5;
      rows[label->Top() * 2 + (sizeLabel ? 1 : 0)].emplace_back(label->Left(),
                                                                label->Left() + width);
    }
    for (auto& [key, slots] : rows) {
      std::sort(slots.begin(), slots.end());
      for (std::size_t i = 1; i < slots.size(); ++i)
        EXPECT_LT(slots[i - 1].second, slots[i].first) << key;
    }
  }
}

}  // namespace
