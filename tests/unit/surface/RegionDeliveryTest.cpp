#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "ReadBack.h"
#include "codecs/gif/GifImage.h"
#include "codecs/output/JpegImage.h"
#include "codecs/png/PngImage.h"
#include "codecs/region/RegionEncoders.h"
#include "gfx/Canvas.h"
#include "gfx/Stream.h"
#include "lang/LanguageTexts.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDialogs.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/SimMouse.h"
#include "platform/sim/SimScreen.h"
#include "platform/sim/SimSound.h"
#include "platform/sim/SimWindowSystem.h"
#include "support/FilesFullAtFirst.h"
#include "support/FilesThatAlsoExist.h"
#include "surface/RegionDelivery.h"

namespace {

constexpr const char* Folder = "C:\\Pictures\\Grabs\\";

// The services of one grab on a simulated desktop of the given depth.
struct DeliveryRig {
  explicit DeliveryRig(int depth = 32) {
    screen.SetDisplayDepth(depth);
    outputs.emplace();
  }
  TDeliveryServices Services() {
    return {clipboard,
            clock,
            sound,
            files,
            boxes,
            [this](bool on) {
              hourglass += on ? "+" : "-";
              if (onHourglass) onHourglass(on);
            },
            [this](const std::exception& e) { exceptions.push_back(e.what()); },
            runner};
  }
  static TDeliveryOptions AllTargets(UiLanguage language = LanguageEnglish) {
    TDeliveryOptions options;
    options.CopyToClipboard = true;
    options.Files = {true, true, true, true};
    options.PictureFilePath = Folder;
    options.Texts = DeliveryTextsIn(language);
    return options;
  }
  std::string Host(const std::string& programPath) { return files.HostPath(programPath); }

  TSimScreen screen;
  TSimClock clock;
  TSimFileSystem files;
  TSimClipboard clipboard;
  TSimSound sound{clock, files};
  TSimMessageBoxes boxes{clock};
  TSimMouse mouse;
  TSimWindowSystem windows{clock, mouse};
  // The files' outputs on worker threads; null: one after another.
  IWindowSystem* runner = &windows;
  std::optional<TRegionOutputs> outputs;  // made after the display depth is set
  std::string hourglass;
  std::function<void(bool on)> onHourglass;
  std::vector<std::string> exceptions;
};

// Eight flat colours in 8 x 8 cells with an off-centre mark, so a flip, a
// shift or a red/blue swap shows, and JPEG stays close on flat cells.
TBitmap PatternSnapshot(int width, int height) {
  const TColor colours[] = {RGB(255, 0, 0),     RGB(0, 0, 255), RGB(0, 128, 0),   RGB(255, 255, 0),
                            RGB(255, 255, 255), RGB(0, 0, 0),   RGB(128, 0, 128), RGB(0, 255, 255)};
  TBitmap snapshot(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) snapshot.SetPixel(x, y, colours[(x / 8 + 3 * (y / 8)) % 8]);
  snapshot.SetPixel(9, 4, RGB(255, 255, 255));
  return snapshot;
}

void ExpectSamePixels(const TReadImage& image, const TBitmap& snapshot, const TRect& band) {
  ASSERT_EQ(image.Width, band.Width());
  ASSERT_EQ(image.Height, band.Height());
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      ASSERT_EQ(image.At(x, y), snapshot.Pixel(band.Left + x, band.Top + y)) << x << "," << y;
}

TEST(RegionDelivery, EveryTargetHoldsTheRegionAsTheDisplayHoldsIt) {
  for (int depth : {32, 24, 16, 8}) {
    SCOPED_TRACE(testing::Message() << depth << "-bit display");
    DeliveryRig rig(depth);
    const TBitmap snapshot = PatternSnapshot(64, 48);
    const TRect band = Rect(5, 3, 5 + 37, 3 + 21);  // odd width shows row padding
    ASSERT_EQ(
        DeliverRegion(*rig.outputs, snapshot, band, DeliveryRig::AllTargets(), rig.Services()),
        TDeliveryResult::Delivered);
    EXPECT_TRUE(rig.boxes.Shown().empty());

    const std::optional<TBitmap> clip = rig.clipboard.GetBitmap();
    ASSERT_TRUE(clip.has_value());
    ASSERT_EQ(clip->Width(), 37);
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 37; ++x) ASSERT_EQ(clip->Pixel(x, y), snapshot.Pixel(5 + x, 3 + y));

    const std::string base = std::string(Folder) + "0001";
    const TReadImage bmp = ReadBmp(rig.Host(base + ".bmp"));
    EXPECT_EQ(bmp.BitsPerPixel, depth);  // the display's depth up to the first GIF export
    ExpectSamePixels(bmp, snapshot, band);
    EXPECT_EQ(rig.outputs->RegionBitmap.PixelFormat(), TPixelFormat::pf24bit);
    if (!DecodersAvailable()) continue;
    ExpectSamePixels(ReadGif(rig.Host(base + ".gif")), snapshot, band);
    ExpectSamePixels(ReadPng(rig.Host(base + ".png")), snapshot, band);
    const TReadImage jpeg = ReadJpeg(rig.Host(base + ".jpg"));
    ASSERT_EQ(jpeg.Width, 37);
    ASSERT_EQ(jpeg.Height, 21);
    // Lossy: compare the mean colour of each quadrant, which a flip, a shift
    // or swapped channels would change.
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
      const int x0 = quadrant % 2 ? 18 : 0, y0 = quadrant / 2 ? 10 : 0;
      double got[3] = {0, 0, 0}, want[3] = {0, 0, 0};
      for (int y = y0; y < y0 + 10; ++y)
        for (int x = x0; x < x0 + 18; ++x) {
          const TColor a = jpeg.At(x, y), b = snapshot.Pixel(5 + x, 3 + y);
          got[0] += GetRValue(a), got[1] += GetGValue(a), got[2] += GetBValue(a);
          want[0] += GetRValue(b), want[1] += GetGValue(b), want[2] += GetBValue(b);
        }
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c] / 180, want[c] / 180, 10.0) << quadrant;
    }
  }
}

TEST(RegionDelivery, RegionKeepsDisplayDepthUntilTheFirstGifThen24Bits) {
  DeliveryRig rig(16);
  const TBitmap snapshot = PatternSnapshot(64, 48);
  TDeliveryOptions bmpOnly = DeliveryRig::AllTargets();
  bmpOnly.CopyToClipboard = false;
  bmpOnly.Files = {true, false, false, false};
  TDeliveryOptions bmpAndGif = bmpOnly;
  bmpAndGif.Files.Gif = true;

  const TRect band = Rect(0, 0, 10, 10);
  DeliverRegion(*rig.outputs, snapshot, band, bmpOnly, rig.Services());
  DeliverRegion(*rig.outputs, snapshot, band, bmpAndGif, rig.Services());
  DeliverRegion(*rig.outputs, snapshot, band, bmpOnly, rig.Services());
  EXPECT_EQ(ReadBmp(rig.Host(std::string(Folder) + "0001.bmp")).BitsPerPixel, 16);
  EXPECT_EQ(ReadBmp(rig.Host(std::string(Folder) + "0002.bmp")).BitsPerPixel, 16);
  const TReadImage third = ReadBmp(rig.Host(std::string(Folder) + "0003.bmp"));
  EXPECT_EQ(third.BitsPerPixel, 24);
  ExpectSamePixels(third, snapshot, band);
}

TEST(RegionDelivery, TooSmallOrNoTargetDeliversNothing) {
  struct Case {
    const char* Name;
    TRect Band;
    bool AnyTarget;
    TDeliveryResult Expected;
  };
  const Case cases[] = {
      {"2 x 1", Rect(10, 10, 12, 11), true, TDeliveryResult::TooSmall},
      {"1 pixel high", Rect(0, 0, 50, 1), true, TDeliveryResult::TooSmall},
      {"click without drag", Rect(10, 10, 9, 9), true, TDeliveryResult::TooSmall},
      {"no target", Rect(0, 0, 20, 20), false, TDeliveryResult::NoTarget},
      {"no target, click without drag", Rect(10, 10, 9, 9), false, TDeliveryResult::NoTarget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DeliveryRig rig;
    TDeliveryOptions options = DeliveryRig::AllTargets();
    options.SoundOn = true;
    if (!c.AnyTarget) {
      options.CopyToClipboard = false;
      options.Files = {};
    }
    EXPECT_EQ(DeliverRegion(*rig.outputs, PatternSnapshot(64, 48), c.Band, options, rig.Services()),
              c.Expected);
    EXPECT_EQ(rig.clipboard.SetCount(), 0);
    EXPECT_TRUE(rig.sound.Beeps().empty());
    EXPECT_FALSE(rig.files.DirectoryExists(Folder));
  }
}

TEST(RegionDelivery, FilesGetTheFirstNumberFreeOfEveryType) {
  DeliveryRig rig;
  rig.files.WriteFile(std::string(Folder) + "0001.png", "x");
  TDeliveryOptions bmpOnly = DeliveryRig::AllTargets();
  bmpOnly.CopyToClipboard = false;
  bmpOnly.Files = {true, false, false, false};
  const TBitmap snapshot = PatternSnapshot(64, 48);
  DeliverRegion(*rig.outputs, snapshot, Rect(0, 0, 4, 4), bmpOnly, rig.Services());
  DeliverRegion(*rig.outputs, snapshot, Rect(0, 0, 4, 4), bmpOnly, rig.Services());
  EXPECT_FALSE(rig.files.FileExists(std::string(Folder) + "0001.bmp"));
  EXPECT_TRUE(rig.files.FileExists(std::string(Folder) + "0002.bmp"));
  EXPECT_TRUE(rig.files.FileExists(std::string(Folder) + "0003.bmp"));
}

// Every entry of the picture folder but `before`'s.
std::set<std::string> NewEntries(TSimFileSystem& files, const std::set<std::string>& before = {}) {
  std::set<std::string> names;
  for (const TFoundFile& found : files.FindFiles(std::string(Folder) + "*"))
    if (!before.count(found.Name)) names.insert(found.Name);
  return names;
}

TEST(RegionDelivery, AllNumbersTakenWritesNothingAndSaysSoInTheUsersLanguage) {
  struct Case {
    UiLanguage Language;
    const char* Text;
  };
  const Case cases[] = {
      {LanguageEnglish, "has no free picture number: 0001 to 9999 are taken."},
      {LanguageGerman, "hat keine freie Bildnummer mehr: 0001 bis 9999 sind vergeben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Language));
    DeliveryRig rig;
    rig.files.WriteFile(std::string(Folder) + "9999.bmp", "old");
    // Every numbered picture already exists.
    TFilesThatAlsoExist files(rig.files, [](const std::string& path) {
      return path.rfind(Folder, 0) == 0 && path.size() == std::string(Folder).size() + 8;
    });
    TDeliveryServices services = rig.Services();
    TDeliveryServices taken{
        services.Clipboard,  services.Clock,        services.Sound,        files,
        services.MessageBox, services.SetHourglass, services.ShowException};
    TDeliveryOptions options = DeliveryRig::AllTargets(c.Language);
    options.SoundOn = true;
    // Large enough for the hourglass, which goes again before the message.
    EXPECT_EQ(DeliverRegion(*rig.outputs, PatternSnapshot(1000, 500), Rect(0, 0, 1000, 500),
                            options, taken),
              TDeliveryResult::Delivered);
    ASSERT_EQ(rig.boxes.Shown().size(), 1u);
    EXPECT_EQ(rig.boxes.Shown()[0].Text, std::string(Folder) + "\r" + c.Text);
    EXPECT_EQ(rig.boxes.Shown()[0].Caption, ErrorCaption[c.Language]);
    EXPECT_EQ(rig.boxes.Shown()[0].Flags, MessageBoxFlags::Ok | MessageBoxFlags::IconError);
    EXPECT_EQ(rig.files.ReadFile(std::string(Folder) + "9999.bmp"), "old");
    EXPECT_EQ(NewEntries(rig.files), (std::set<std::string>{"9999.bmp"}));
    EXPECT_TRUE(rig.clipboard.GetBitmap().has_value());
    EXPECT_EQ(rig.hourglass, "+-");
    EXPECT_EQ(rig.sound.Beeps().size(), 1u) << "the copy beep, no click for saved files";
  }
}

// A full disk: a file that does not fit leaves nothing under its name and
// no temporary file, and says why; what fits is whole. (The outputs run side
// by side, so which of the smaller files still fit depends on their race.)
TEST(RegionDelivery, FullDiskLeavesNoTruncatedPicture) {
  DeliveryRig rig;
  rig.files.ForceDirectories(Folder);
  const TBitmap snapshot = PatternSnapshot(64, 48);
  const TRect band = Rect(0, 0, 64, 48);
  rig.files.SetFreeSpace(64 * 48 * 4 - 100);  // less than the 32-bit BMP alone
  DeliverRegion(*rig.outputs, snapshot, band, DeliveryRig::AllTargets(), rig.Services());
  const std::set<std::string> written = NewEntries(rig.files);
  EXPECT_FALSE(written.count("0001.bmp"));
  std::set<std::string> reported;
  for (const auto& box : rig.boxes.Shown()) {
    const std::string name = box.Text.substr(std::string(Folder).size(), 8);
    reported.insert(name);
    EXPECT_EQ(box.Text, std::string(Folder) + name + "\rcould not be saved.\rThe disk is full.");
  }
  EXPECT_EQ(reported.size(), rig.boxes.Shown().size()) << "one message per file";
  for (const char* name : {"0001.bmp", "0001.gif", "0001.jpg", "0001.png"})
    EXPECT_NE(written.count(name), reported.count(name)) << name << ": written or reported";
  EXPECT_EQ(written.size() + reported.size(), 4u) << "no temporary file stays";
  if (DecodersAvailable()) {
    if (written.count("0001.gif"))
      ExpectSamePixels(ReadGif(rig.Host(std::string(Folder) + "0001.gif")), snapshot, band);
    if (written.count("0001.png"))
      ExpectSamePixels(ReadPng(rig.Host(std::string(Folder) + "0001.png")), snapshot, band);
  }
}

// Side by side, one output's temporary file can fill the disk while another
// is written: a file that found the disk full gets one more try after the
// others, one at a time, as one after another would have written it.
TEST(RegionDelivery, FileThatFoundTheDiskFullIsTriedOnceMoreAfterTheOthers) {
  struct Case {
    const char* Name;
    bool Always;
    std::set<std::string> Written;
    int BmpTries;
    std::size_t Messages;
  };
  const Case cases[] = {
      {"full only while the others were written", false,
       {"0001.bmp", "0001.gif", "0001.jpg", "0001.png"}, 2, 0},
      {"full for the BMP whatever the others do", true, {"0001.gif", "0001.jpg", "0001.png"}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DeliveryRig rig;
    const std::string bmp = std::string(Folder) + "0001.bmp";
    const std::vector<std::string> full =
        c.Always ? std::vector<std::string>{bmp}
                 : std::vector<std::string>{bmp, std::string(Folder) + "0001.png"};
    TFilesFullAtFirst files(rig.files, full, c.Always);
    TDeliveryServices services = rig.Services();
    TDeliveryServices withFullDisk{services.Clipboard,    services.Clock,        services.Sound,
                                   files,                 services.MessageBox,   services.SetHourglass,
                                   services.ShowException, services.Windows};
    DeliverRegion(*rig.outputs, PatternSnapshot(64, 48), Rect(0, 0, 64, 48),
                  DeliveryRig::AllTargets(), withFullDisk);
    EXPECT_EQ(NewEntries(rig.files), c.Written);
    EXPECT_EQ(files.Tries(bmp), c.BmpTries);
    ASSERT_EQ(rig.boxes.Shown().size(), c.Messages);
    if (c.Messages == 1) {
      EXPECT_EQ(rig.boxes.Shown()[0].Text, bmp + "\rcould not be saved.\rThe disk is full.");
    }
  }
}

// Files that happen to hold a picture's temporary name are the user's: they
// stay as they were.
TEST(RegionDelivery, UsersFilesUnderTemporaryNamesStay) {
  DeliveryRig rig;
  rig.files.WriteFile(std::string(Folder) + "0001.png.tmp", "mine");
  rig.files.WriteFile(std::string(Folder) + "0001.bmp.tmp", "also mine");
  DeliverRegion(*rig.outputs, PatternSnapshot(64, 48), Rect(0, 0, 8, 8), DeliveryRig::AllTargets(),
                rig.Services());
  EXPECT_TRUE(rig.boxes.Shown().empty());
  EXPECT_EQ(rig.files.ReadFile(std::string(Folder) + "0001.png.tmp"), "mine");
  EXPECT_EQ(rig.files.ReadFile(std::string(Folder) + "0001.bmp.tmp"), "also mine");
  EXPECT_EQ(NewEntries(rig.files, {"0001.png.tmp", "0001.bmp.tmp"}),
            (std::set<std::string>{"0001.bmp", "0001.gif", "0001.jpg", "0001.png"}));
}

TEST(RegionDelivery, FailuresAreReportedInTheUsersLanguageAndTheOtherFilesWritten) {
  struct Case {
    UiLanguage Language;
    const char* CreateText;
    const char* SaveText;
    const char* TakenText;
    const char* DeniedText;
    const char* Caption;
  };
  const Case cases[] = {
      {LanguageEnglish, "could not be created.", "could not be saved.",
       "A file or folder of that name already exists.", "Access is denied.", " Error"},
      {LanguageGerman, "konnte nicht erzeugt werden.", "konnte nicht gespeichert werden.",
       "Eine Datei oder ein Ordner dieses Namens ist schon vorhanden.",
       "Der Zugriff wurde verweigert.", " Fehler"},
  };
  const TBitmap snapshot = PatternSnapshot(64, 48);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Language));
    {
      // The GIF file cannot be written (a folder holds its name): only it fails.
      DeliveryRig rig;
      rig.files.ForceDirectories(std::string(Folder) + "0001.gif");
      DeliverRegion(*rig.outputs, snapshot, Rect(0, 0, 8, 8), DeliveryRig::AllTargets(c.Language),
                    rig.Services());
      ASSERT_EQ(rig.boxes.Shown().size(), 1u);
      EXPECT_EQ(rig.boxes.Shown()[0].Text,
                std::string(Folder) + "0001.gif\r" + c.SaveText + "\r" + c.TakenText);
      EXPECT_EQ(rig.boxes.Shown()[0].Caption, c.Caption);
      EXPECT_EQ(rig.boxes.Shown()[0].Flags, MessageBoxFlags::Ok | MessageBoxFlags::IconError);
      for (const char* ext : {".bmp", ".jpg", ".png"})
        EXPECT_TRUE(rig.files.FileExists(std::string(Folder) + "0001" + ext)) << ext;
    }
    {
      // The folder cannot be made: one message, no file, the clipboard served.
      DeliveryRig rig;
      rig.files.LockFolder("C:\\", true);
      DeliverRegion(*rig.outputs, snapshot, Rect(0, 0, 8, 8), DeliveryRig::AllTargets(c.Language),
                    rig.Services());
      ASSERT_EQ(rig.boxes.Shown().size(), 1u);
      EXPECT_EQ(rig.boxes.Shown()[0].Text,
                std::string(Folder) + "\r" + c.CreateText + "\r" + c.DeniedText);
      EXPECT_EQ(rig.boxes.Shown()[0].Caption, c.Caption);
      EXPECT_TRUE(rig.clipboard.GetBitmap().has_value());
      EXPECT_FALSE(rig.files.DirectoryExists(Folder));
    }
    {
      // No picture folder at all (no home to default to): said so, nothing
      // written anywhere, the clipboard served.
      DeliveryRig rig;
      TDeliveryOptions options = DeliveryRig::AllTargets(c.Language);
      options.PictureFilePath.clear();
      DeliverRegion(*rig.outputs, snapshot, Rect(0, 0, 8, 8), options, rig.Services());
      ASSERT_EQ(rig.boxes.Shown().size(), 1u);
      EXPECT_EQ(rig.boxes.Shown()[0].Text, NoPictureFolderText[c.Language]);
      EXPECT_TRUE(rig.clipboard.GetBitmap().has_value());
      EXPECT_TRUE(rig.files.FindFiles("C:\\0001.*").empty());
      EXPECT_FALSE(rig.files.DirectoryExists(Folder));
    }
  }
}

// The bytes of every file of the picture folder, and the clipboard's bitmap.
struct TGrabOutcome {
  std::map<std::string, std::string> Files;
  std::vector<std::string> Messages;
  TPixelFormat ClipboardFormat = TPixelFormat::pfCustom;
  std::vector<TColor> ClipboardPixels;
  bool operator==(const TGrabOutcome&) const = default;
};

// Two grabs of every target (the first at the display's depth, the second
// after the GIF output made the region 24-bit), the second with its GIF file
// failing, however the outputs run.
TGrabOutcome TwoGrabs(int depth, IWindowSystem* (*runner)(DeliveryRig&)) {
  DeliveryRig rig(depth);
  rig.runner = runner(rig);
  const TBitmap snapshot = PatternSnapshot(64, 48);
  DeliverRegion(*rig.outputs, snapshot, Rect(3, 2, 3 + 41, 2 + 29), DeliveryRig::AllTargets(),
                rig.Services());
  rig.files.ForceDirectories(std::string(Folder) + "0002.gif");
  DeliverRegion(*rig.outputs, snapshot, Rect(10, 5, 10 + 33, 5 + 17), DeliveryRig::AllTargets(),
                rig.Services());
  TGrabOutcome outcome;
  for (const TFoundFile& found : rig.files.FindFiles(std::string(Folder) + "*"))
    if (!found.IsDirectory) outcome.Files[found.Name] = rig.files.ReadFile(Folder + found.Name);
  for (const auto& box : rig.boxes.Shown()) outcome.Messages.push_back(box.Text);
  const std::optional<TBitmap> clip = rig.clipboard.GetBitmap();
  if (clip) {
    outcome.ClipboardFormat = clip->PixelFormat();
    for (int y = 0; y < clip->Height(); ++y)
      for (int x = 0; x < clip->Width(); ++x) outcome.ClipboardPixels.push_back(clip->Pixel(x, y));
  }
  return outcome;
}

// Side by side, the outputs give what one after another gives: the same
// bytes in every file (the first BMP at the display's depth, the JPEG and
// PNG from the 24-bit region), the same clipboard, the same messages.
TEST(RegionDelivery, OutputsSideBySideGiveWhatOneAfterAnotherGives) {
  using Order = TSimWindowSystem::TJobOrder;
  for (int depth : {32, 16, 8}) {
    SCOPED_TRACE(testing::Message() << depth << "-bit display");
    const TGrabOutcome serial =
        TwoGrabs(depth, [](DeliveryRig&) -> IWindowSystem* { return nullptr; });
    ASSERT_EQ(serial.Files.size(), 7u);  // 0001 in four types, 0002 without its GIF
    ASSERT_EQ(serial.Messages.size(), 1u);
    EXPECT_EQ(serial.Messages[0].rfind(std::string(Folder) + "0002.gif\r", 0), 0u);
    for (Order order : {Order::Threads, Order::BeforeMeanwhile, Order::AfterMeanwhile}) {
      SCOPED_TRACE(int(order));
      static Order chosen;
      chosen = order;
      EXPECT_TRUE(TwoGrabs(depth, [](DeliveryRig& rig) -> IWindowSystem* {
                    rig.windows.JobOrder = chosen;
                    return &rig.windows;
                  }) == serial);
    }
  }
}

// Every file runs beside the clipboard; the failures come afterwards on
// this thread, one message per file in file order; the hourglass goes and
// the click sounds only when every file is there.
TEST(RegionDelivery, FilesRunBesideTheClipboardAndTheirErrorsComeInFileOrder) {
  DeliveryRig rig;
  rig.files.ForceDirectories(std::string(Folder) + "0001.bmp");
  rig.files.ForceDirectories(std::string(Folder) + "0001.png");
  TDeliveryOptions options = DeliveryRig::AllTargets();
  options.SoundOn = true;
  bool allThereAtTheEnd = false;
  rig.onHourglass = [&](bool on) {
    if (on) return;
    allThereAtTheEnd = rig.files.FileExists(std::string(Folder) + "0001.gif") &&
                       rig.files.FileExists(std::string(Folder) + "0001.jpg") &&
                       rig.boxes.Shown().size() == 2;
  };
  DeliverRegion(*rig.outputs, PatternSnapshot(1000, 600), Rect(0, 0, 1000, 600), options,
                rig.Services());
  EXPECT_EQ(rig.windows.BesideLoopRuns(), (std::vector<std::size_t>{4}));
  ASSERT_EQ(rig.boxes.Shown().size(), 2u);
  EXPECT_EQ(rig.boxes.Shown()[0].Text.rfind(std::string(Folder) + "0001.bmp\r", 0), 0u);
  EXPECT_EQ(rig.boxes.Shown()[1].Text.rfind(std::string(Folder) + "0001.png\r", 0), 0u);
  EXPECT_EQ(rig.hourglass, "+-");
  EXPECT_TRUE(allThereAtTheEnd);
  ASSERT_EQ(rig.sound.Beeps().size(), 2u);
  EXPECT_EQ(rig.sound.Beeps()[1].Frequency, 2000u) << "the click after the files";
  EXPECT_TRUE(rig.clipboard.GetBitmap().has_value());
}

// The conversion done before the outputs start, and the converted copy the
// GIF output makes beside the others, are the one the GIF output itself
// makes, at every display depth; where the JPEG and PNG outputs are said to
// give the same bytes from the region as grabbed, they do, even with the
// fourth byte of 32-bit pixels set.
TEST(RegionDelivery, ConversionBeforehandIsTheGifOutputsOwn) {
  for (int depth : {32, 24, 16, 15, 8, 4, 1}) {
    SCOPED_TRACE(depth);
    DeliveryRig rig(depth);
    TBitmap converted = PatternSnapshot(20, 10);
    if (converted.BitsPerPixel() == 32)
      for (int y = 0; y < converted.Height(); ++y)
        for (int x = 0; x < converted.Width(); ++x)
          converted.ScanLine(y)[4 * x + 3] = std::uint8_t(17 * x + y + 1);
    const TBitmap grabbed = converted;
    const TBitmap copied = ConvertedForGif(grabbed);
    TBitmap byGif = converted;
    ConvertRegionForGif(converted);
    TGIFImage gif;
    TMemoryStream stream;
    SaveRegionAsGif(byGif, gif, stream);
    for (const TBitmap* other : {static_cast<const TBitmap*>(&byGif), &copied}) {
      EXPECT_EQ(converted.PixelFormat(), other->PixelFormat());
      EXPECT_EQ(converted.BitsPerPixel(), other->BitsPerPixel());
      EXPECT_EQ(converted.Palette(), other->Palette());
      ASSERT_EQ(converted.ImageSize(), other->ImageSize());
      EXPECT_EQ(std::memcmp(converted.Bits(), other->Bits(), converted.ImageSize()), 0);
    }
    if (!GifConversionKeepsJpegAndPng(grabbed)) continue;
    const auto bytesOf = [](auto save, const TBitmap& region) {
      TMemoryStream out;
      save(region, out);
      return out.Bytes();
    };
    TJPEGImage jpeg;
    TPNGObject png;
    const auto asJpeg = [&](const TBitmap& r, TStream& out) { SaveRegionAsJpg(r, jpeg, out); };
    const auto asPng = [&](const TBitmap& r, TStream& out) { SaveRegionAsPng(r, png, out); };
    EXPECT_EQ(bytesOf(asJpeg, grabbed), bytesOf(asJpeg, converted));
    EXPECT_EQ(bytesOf(asPng, grabbed), bytesOf(asPng, converted));
  }
}

// A grab whose GIF file fails on a 32-bit display, after its conversion or
// before it: the region still becomes 24-bit for the next grab, as when the
// GIF output converted it.
TEST(RegionDelivery, RegionIs24BitAfterAGrabWhoseGifFailed) {
  struct Case {
    const char* name;
    bool everyTemporaryNameTaken;  // else the file's name is a folder's
  };
  for (const Case& c : {Case{"name taken", false}, Case{"no temporary name", true}}) {
    SCOPED_TRACE(c.name);
    DeliveryRig rig(32);
    const std::string gif = std::string(Folder) + "0001.gif";
    if (c.everyTemporaryNameTaken) {
      rig.files.WriteFile(gif + ".tmp", "");
      for (int attempt = 1; attempt < 100; ++attempt)
        rig.files.WriteFile(gif + "." + std::to_string(attempt) + ".tmp", "");
    } else {
      rig.files.ForceDirectories(gif);
    }
    const TBitmap snapshot = PatternSnapshot(64, 48);
    const TRect band = Rect(2, 3, 30, 20);
    DeliverRegion(*rig.outputs, snapshot, band, DeliveryRig::AllTargets(), rig.Services());
    ASSERT_EQ(rig.boxes.Shown().size(), 1u);
    EXPECT_EQ(rig.boxes.Shown()[0].Text.rfind(gif + "\r", 0), 0u);
    EXPECT_EQ(rig.outputs->RegionBitmap.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(ReadBmp(rig.Host(std::string(Folder) + "0001.bmp")).BitsPerPixel, 32);
    TDeliveryOptions bmpOnly = DeliveryRig::AllTargets();
    bmpOnly.Files = {true, false, false, false};
    DeliverRegion(*rig.outputs, snapshot, band, bmpOnly, rig.Services());
    const TReadImage second = ReadBmp(rig.Host(std::string(Folder) + "0002.bmp"));
    EXPECT_EQ(second.BitsPerPixel, 24);
    ExpectSamePixels(second, snapshot, band);
  }
}

TEST(RegionDelivery, BusyClipboardIsReportedAndTheFilesAreStillWritten) {
  DeliveryRig rig;
  rig.clipboard.HoldByOtherProgram(1000);
  DeliverRegion(*rig.outputs, PatternSnapshot(64, 48), Rect(0, 0, 8, 8), DeliveryRig::AllTargets(),
                rig.Services());
  ASSERT_EQ(rig.exceptions.size(), 1u);
  EXPECT_FALSE(rig.clipboard.IsOpen());
  for (const char* ext : {".bmp", ".gif", ".jpg", ".png"})
    EXPECT_TRUE(rig.files.FileExists(std::string(Folder) + "0001" + ext)) << ext;
}

TEST(RegionDelivery, BeepsAndHourglassFollowTheEstimate) {
  struct Case {
    const char* Name;
    TRect Band;
    TFileTargets Files;
    bool CopyToClipboard;
    std::string Hourglass;
    std::vector<unsigned> Frequencies;
  };
  const Case cases[] = {
      {"small grab: one click", Rect(0, 0, 8, 8), {true, true, true, true}, true, "", {500}},
      {"1000 x 1000 GIF: hourglass, then the end click",
       Rect(0, 0, 1000, 1000),
       {false, true, false, false},
       false,
       "+-",
       {500, 2000}},
      {"clipboard only never shows the hourglass", Rect(0, 0, 1000, 1000), {}, true, "", {500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DeliveryRig rig;
    TDeliveryOptions options = DeliveryRig::AllTargets();
    options.SoundOn = true;
    options.Files = c.Files;
    options.CopyToClipboard = c.CopyToClipboard;
    TBitmap snapshot(1000, 1000);
    DeliverRegion(*rig.outputs, snapshot, c.Band, options, rig.Services());
    EXPECT_EQ(rig.hourglass, c.Hourglass);
    std::vector<unsigned> frequencies;
    for (const TSimBeep& beep : rig.sound.Beeps()) frequencies.push_back(beep.Frequency);
    EXPECT_EQ(frequencies, c.Frequencies);
    if (!c.Files.Any()) {
      EXPECT_FALSE(rig.files.DirectoryExists(Folder));
    }
  }
}

}  // namespace
