// The X11 clipboard: what other programs (xclip) paste from it, pixel for
// pixel, while and after the copying program runs, large pictures in INCR
// pieces, and the keeper's end once another program takes the clipboard.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "XServer.h"
#include "gfx/Bitmap.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/x11/clipboard/X11Clipboard.h"
#include "platform/x11/clipboard/SelectionConnection.h"
#include "platform/x11/clipboard/SelectionReader.h"
#include "support/TestPictures.h"

namespace {

using namespace std::chrono_literals;

TCommandResult Paste(const std::string& target) {
  return RunCommand({"xclip", "-selection", "clipboard", "-t", target, "-o"});
}

class LinuxClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(xvfb_.Running()) << "Xvfb did not start"; }
  void TearDown() override {
    // Leaves no keeper behind for the next test's server.
    CopyWithXclip({'x'});
  }
  std::vector<pid_t> Keepers() const { return ProcessesOf(FRAMLET_CLIPBOARD_KEEPER, xvfb_.Display()); }

  TXvfb xvfb_;
  TX11Clipboard clipboard_{FRAMLET_CLIPBOARD_KEEPER};
};

TEST_F(LinuxClipboardTest, OtherProgramsPasteThePictureAsPngAndBmpPixelExact) {
  struct Case {
    const char* Name;
    TBitmap Picture;
  };
  TBitmap indexed = LetterF(TPixelFormat::pf8bit);
  const Case cases[] = {
      {"24 bits, odd width", LetterF(TPixelFormat::pf24bit)},
      {"32 bits", LetterF(TPixelFormat::pf32bit)},
      {"8 bits with colour table", indexed},
      {"16 bits", LetterF(TPixelFormat::pf16bit)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(clipboard_.Open());
    ASSERT_TRUE(clipboard_.SetBitmap(c.Picture));
    clipboard_.Close();

    // Any PNG file of exactly the picture's pixels (the keeper's is made
    // for time, not size).
    const TCommandResult png = Paste("image/png");
    ASSERT_EQ(png.Status, 0);
    std::optional<TBitmap> decoded = DecodeClipboardPng(png.Output);  // libpng
    ASSERT_TRUE(decoded);
    EXPECT_EQ(PixelsDiffer(c.Picture, *decoded), "");

    const TCommandResult bmp = Paste("image/bmp");
    ASSERT_EQ(bmp.Status, 0);
    EXPECT_EQ(bmp.Output, EncodeClipboardBmp(c.Picture));
  }
  const TCommandResult targets = Paste("TARGETS");
  const std::string names(targets.Output.begin(), targets.Output.end());
  EXPECT_NE(names.find("image/png"), std::string::npos) << names;
  EXPECT_NE(names.find("image/bmp"), std::string::npos) << names;
  // Each copy replaced the one before: one keeper serves the last picture.
  EXPECT_EQ(Keepers().size(), 1u);
}

TEST_F(LinuxClipboardTest, PictureOutlivesTheProgramThatCopiedItWhichEndsAtOnce) {
  const TBitmap picture = Noise(301, 207, 7);
  // The copying program, with its output on a pipe as a shell's $(...)
  // would read it: the pipe must end when the program does.
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const auto started = std::chrono::steady_clock::now();
  const pid_t program = fork();
  if (program == 0) {
    close(output[0]);
    dup2(output[1], STDOUT_FILENO);
    TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
    _exit(clipboard.Open() && clipboard.SetBitmap(picture) ? 0 : 1);
  }
  close(output[1]);
  char byte = 0;
  EXPECT_EQ(read(output[0], &byte, 1), 0) << "the pipe stayed open";
  close(output[0]);
  int status = 0;
  waitpid(program, &status, 0);
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_LT(took, 3s);

  std::this_thread::sleep_for(3s);
  const TCommandResult png = Paste("image/png");
  ASSERT_EQ(png.Status, 0);
  std::optional<TBitmap> decoded = DecodeClipboardPng(png.Output);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(PixelsDiffer(picture, *decoded), "");

  // Another program takes the clipboard: the keeper ends.
  ASSERT_EQ(Keepers().size(), 1u);
  CopyWithXclip({'h', 'i'});
  for (int i = 0; i < 50 && !Keepers().empty(); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(Keepers().empty());
  EXPECT_EQ(Paste("UTF8_STRING").Output, (std::vector<std::uint8_t>{'h', 'i'}));
}

TEST_F(LinuxClipboardTest, LargeRegionPastesWholeInPieces) {
  // 7680 x 2160: the BMP file (66 MB) is far over one request.
  const TBitmap picture = Noise(7680, 2160, 11);
  ASSERT_TRUE(clipboard_.SetBitmap(picture));
  const TCommandResult bmp = Paste("image/bmp");
  ASSERT_EQ(bmp.Status, 0);
  EXPECT_EQ(bmp.Output.size(), 54u + picture.ImageSize());
  EXPECT_TRUE(bmp.Output == EncodeClipboardBmp(picture));
  const TCommandResult png = Paste("image/png");
  ASSERT_EQ(png.Status, 0);
  std::optional<TBitmap> decoded = DecodeClipboardPng(png.Output);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(PixelsDiffer(picture, *decoded), "");
}

TEST_F(LinuxClipboardTest, GetBitmapReadsWhatAnotherProgramCopied) {
  const TBitmap picture = LetterF(TPixelFormat::pf24bit);
  CopyWithXclip(EncodeClipboardPng(picture), "image/png");
  std::optional<TBitmap> pasted = clipboard_.GetBitmap();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(PixelsDiffer(picture, *pasted), "");

  CopyWithXclip({'t', 'e', 'x', 't'});
  EXPECT_FALSE(clipboard_.GetBitmap());
}

TEST(LinuxClipboardWithoutDisplay, OpenFailsAndNothingStarts) {
  const char* saved = getenv("DISPLAY");
  const std::string display = saved ? saved : "";
  setenv("DISPLAY", ":none", 1);
  TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
  EXPECT_FALSE(clipboard.Open());
  EXPECT_FALSE(clipboard.SetBitmap(LetterF(TPixelFormat::pf24bit)));
  EXPECT_FALSE(clipboard.GetBitmap());
  if (saved) setenv("DISPLAY", display.c_str(), 1);
  else unsetenv("DISPLAY");
}

}  // namespace

namespace {

// What a property of `window` holds (and its type), read without deleting.
std::pair<xcb_atom_t, std::vector<std::uint8_t>> PropertyOf(TSelectionConnection& x,
                                                            xcb_window_t window,
                                                            xcb_atom_t property) {
  TXcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x.Get(), xcb_get_property(x.Get(), 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
      nullptr));
  if (!reply) return {XCB_NONE, {}};
  const auto* value = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
  return {reply->type, {value, value + xcb_get_property_value_length(reply.get())}};
}

// MULTIPLE converts each pair it can, and no more than one answer per
// target and per property: a target asked again, a property named twice,
// the list's own property and a nested MULTIPLE are refused (each would
// write without bound, or over another answer reported as done).
TEST_F(LinuxClipboardTest, MultipleConvertsEachTargetOnceIntoPropertiesOfItsOwn) {
  const TBitmap picture = LetterF(TPixelFormat::pf24bit);
  ASSERT_TRUE(clipboard_.SetBitmap(picture));
  TSelectionConnection x;
  ASSERT_TRUE(x.Connected());
  const xcb_atom_t clipboard = x.Atom("CLIPBOARD");
  // Once it has been pasted the PNG is whole: the pair's answer is the data
  // itself, not the start of an INCR transfer.
  ASSERT_TRUE(ReadSelection(x, clipboard, x.Atom(PngMimeType), 3000));
  const xcb_window_t window = x.Window();
  const xcb_atom_t request = x.Atom("_TEST_MULTIPLE");
  struct Pair {
    const char* target;
    const char* property;
    bool converted;
  };
  std::vector<Pair> table = {
      {"image/png", "_TEST_PNG", true},
      {"TARGETS", "_TEST_TARGETS", true},
      {"text/x-no-such-target", "_TEST_UNKNOWN", false},
      {"image/png", "_TEST_PNG_AGAIN", false},    // the target again
      {"TIMESTAMP", "_TEST_TARGETS", false},      // the property again
      {"image/bmp", "_TEST_MULTIPLE", false},     // the list's own property
      {"MULTIPLE", "_TEST_NESTED", false},
      {"TIMESTAMP", "_TEST_TIMESTAMP", true},
  };
  // A thousand more for the BMP: one conversion, not a thousand copies.
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back("_TEST_BMP_" + std::to_string(i));
  for (std::size_t i = 0; i < names.size(); ++i) table.push_back({"image/bmp", names[i].c_str(), i == 0});
  std::vector<xcb_atom_t> pairs;
  for (const Pair& pair : table) {
    pairs.push_back(x.Atom(pair.target));
    pairs.push_back(x.Atom(pair.property));
  }
  xcb_change_property(x.Get(), XCB_PROP_MODE_REPLACE, window, request, x.Atom("ATOM_PAIR"), 32,
                      std::uint32_t(pairs.size()), pairs.data());
  xcb_convert_selection(x.Get(), window, clipboard, x.Atom("MULTIPLE"), request, XCB_CURRENT_TIME);
  xcb_flush(x.Get());
  bool answered = false;
  while (TXcbEvent event = x.WaitForEvent(3000)) {
    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) continue;
    answered = reinterpret_cast<xcb_selection_notify_event_t*>(event.get())->property == request;
    break;
  }
  ASSERT_TRUE(answered);

  const auto [pairType, pairBytes] = PropertyOf(x, window, request);
  EXPECT_EQ(pairType, x.Atom("ATOM_PAIR"));
  ASSERT_EQ(pairBytes.size(), pairs.size() * sizeof(xcb_atom_t));
  std::vector<xcb_atom_t> answer(pairs.size());
  std::memcpy(answer.data(), pairBytes.data(), pairBytes.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(std::string(table[i].target) + " into " + table[i].property);
    EXPECT_EQ(answer[2 * i], pairs[2 * i]);
    EXPECT_EQ(answer[2 * i + 1], table[i].converted ? pairs[2 * i + 1] : xcb_atom_t(XCB_NONE));
  }
  const auto [pngType, pngBytes] = PropertyOf(x, window, x.Atom("_TEST_PNG"));
  EXPECT_EQ(pngType, x.Atom(PngMimeType));
  std::optional<TBitmap> decoded = DecodeClipboardPng(pngBytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(PixelsDiffer(picture, *decoded), "");
  const auto [targetsType, targetsBytes] = PropertyOf(x, window, x.Atom("_TEST_TARGETS"));
  EXPECT_EQ(targetsType, XCB_ATOM_ATOM);
  std::vector<xcb_atom_t> offered(targetsBytes.size() / sizeof(xcb_atom_t));
  std::memcpy(offered.data(), targetsBytes.data(), offered.size() * sizeof(xcb_atom_t));
  EXPECT_NE(std::find(offered.begin(), offered.end(), x.Atom(PngMimeType)), offered.end());
  EXPECT_EQ(PropertyOf(x, window, x.Atom(names[1])).second.size(), 0u);
}

}  // namespace
