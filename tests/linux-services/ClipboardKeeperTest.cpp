// The X11 keeper under load and under attack: its PNG is made before it
// takes the clipboard, off the event loop (the first paste finds it whole;
// TARGETS answers while a large paste is under way); events another
// client sends (a SelectionClear, a SelectionNotify it did not ask for) do
// not end it; and once it has lost the clipboard a requestor taking pieces
// slowly cannot keep it alive beyond its bound.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "XServer.h"
#include "gfx/Bitmap.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/x11/clipboard/ClipboardKeeper.h"
#include "platform/x11/clipboard/SelectionConnection.h"
#include "platform/x11/clipboard/SelectionReader.h"
#include "platform/x11/clipboard/X11Clipboard.h"
#include "support/TestPictures.h"

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

xcb_window_t ClipboardOwner(TSelectionConnection& x) {
  TXcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
      x.Get(), xcb_get_selection_owner(x.Get(), x.Atom("CLIPBOARD")), nullptr));
  return owner ? owner->owner : XCB_NONE;
}

// Whether the clipboard's image/png is `picture`, pixel for pixel.
bool PastesExactly(TSelectionConnection& x, const TBitmap& picture) {
  const std::optional<std::vector<std::uint8_t>> png =
      ReadSelection(x, x.Atom("CLIPBOARD"), x.Atom(PngMimeType), 3000);
  const std::optional<TBitmap> decoded = png ? DecodeClipboardPng(*png) : std::nullopt;
  return decoded && PixelsDiffer(picture, *decoded).empty();
}

// Asks the clipboard for `target` into `property` of `x`'s window and gives
// the type of the answer's property (INCR for a transfer in pieces), or
// None when none came.
xcb_atom_t FirstAnswerType(TSelectionConnection& x, xcb_atom_t target, xcb_atom_t property) {
  xcb_convert_selection(x.Get(), x.Window(), x.Atom("CLIPBOARD"), target, property,
                        XCB_CURRENT_TIME);
  xcb_flush(x.Get());
  while (TXcbEvent event = x.WaitForEvent(3000)) {
    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) continue;
    TXcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x.Get(),
        xcb_get_property(x.Get(), 1, x.Window(), property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr));
    return reply ? reply->type : xcb_atom_t(XCB_NONE);
  }
  return XCB_NONE;
}

class ClipboardKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(xvfb_.Running()) << "Xvfb did not start"; }
  std::vector<pid_t> Keepers() const {
    return ProcessesOf(FRAMLET_CLIPBOARD_KEEPER, xvfb_.Display());
  }

  TXvfb xvfb_;
};

// The keeper takes the clipboard only once its PNG is made: a paste asked
// the moment SetBitmap returns gets the whole file in one property (a PNG
// of 0.6 MB, less than a piece), not a transfer that waits for the encoder.
TEST_F(ClipboardKeeperTest, TheFirstPasteFindsThePngMade) {
  const TBitmap picture = Noise(512, 384, 7);
  TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
  TSelectionConnection x;
  ASSERT_TRUE(clipboard.SetBitmap(picture));
  EXPECT_EQ(FirstAnswerType(x, x.Atom(PngMimeType), x.Atom("_TEST_FIRST")), x.Atom(PngMimeType));
  EXPECT_TRUE(PastesExactly(x, picture));
}

// A paste of a 7680 x 2160 grab (some 66 MB of PNG in INCR pieces) under
// way: meanwhile TARGETS is answered promptly (no request waits for
// another), and the paste gets exactly the picture.
TEST_F(ClipboardKeeperTest, TargetsAnswerAtOnceDuringALargePaste) {
  const TBitmap picture = Noise(7680, 2160, 5);
  TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
  ASSERT_TRUE(clipboard.SetBitmap(picture));
  std::atomic<bool> pasted{false};
  std::optional<std::vector<std::uint8_t>> png;
  std::thread paste([&] {
    TSelectionConnection requestor;
    png = ReadSelection(requestor, requestor.Atom("CLIPBOARD"), requestor.Atom(PngMimeType), 10000);
    pasted = true;
  });
  TSelectionConnection x;
  std::this_thread::sleep_for(20ms);  // the paste's request first
  const auto asked = TClock::now();
  const std::vector<xcb_atom_t> targets = ReadSelectionTargets(x, x.Atom("CLIPBOARD"), 3000);
  const auto answered = TClock::now() - asked;
  const bool pasteStillRunning = !pasted;
  paste.join();
  EXPECT_FALSE(targets.empty());
  EXPECT_LT(answered, 250ms);
  EXPECT_TRUE(pasteStillRunning) << "the paste ended before TARGETS was asked: no overlap seen";
  ASSERT_TRUE(png);
  const std::optional<TBitmap> decoded = DecodeClipboardPng(*png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(PixelsDiffer(picture, *decoded), "");
}

// Events another client sends are not the server's word: a SelectionClear,
// a SelectionNotify for the clipboard manager it did not ask (there is none),
// even one that looks like the manager's answer, leave the keeper serving;
// another program taking the clipboard ends it.
TEST_F(ClipboardKeeperTest, ForgedEventsDoNotEndTheKeeper) {
  const TBitmap picture = Noise(64, 48, 9);
  TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
  ASSERT_TRUE(clipboard.SetBitmap(picture));
  TSelectionConnection x;
  const xcb_window_t keeper = ClipboardOwner(x);
  ASSERT_NE(keeper, xcb_window_t(XCB_NONE));
  const std::optional<std::vector<std::uint8_t>> stamp =
      ReadSelection(x, x.Atom("CLIPBOARD"), x.Atom("TIMESTAMP"), 3000);
  ASSERT_TRUE(stamp && stamp->size() == 4);
  xcb_timestamp_t ownedSince = 0;
  std::memcpy(&ownedSince, stamp->data(), 4);

  xcb_selection_clear_event_t clear{};
  clear.response_type = XCB_SELECTION_CLEAR;
  clear.owner = keeper;
  clear.selection = x.Atom("CLIPBOARD");
  clear.time = XCB_CURRENT_TIME;
  xcb_selection_notify_event_t stray{};
  stray.response_type = XCB_SELECTION_NOTIFY;
  stray.requestor = keeper;
  stray.selection = x.Atom("CLIPBOARD_MANAGER");
  stray.target = x.Atom("SAVE_TARGETS");
  stray.property = x.Atom("SAVE_TARGETS");
  xcb_selection_notify_event_t lookalike = stray;
  lookalike.time = ownedSince;
  lookalike.property = x.Atom("_FRAMLET_SAVE_TARGETS");
  for (const char* event : {reinterpret_cast<const char*>(&clear), reinterpret_cast<const char*>(&stray),
                            reinterpret_cast<const char*>(&lookalike)}) {
    xcb_send_event(x.Get(), 0, keeper, XCB_EVENT_MASK_NO_EVENT, event);
  }
  xcb_flush(x.Get());
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(Keepers().size(), 1u) << "the keeper ended on a forged event";
  EXPECT_EQ(ClipboardOwner(x), keeper);
  EXPECT_TRUE(PastesExactly(x, picture));

  CopyWithXclip({'h', 'i'});
  for (int i = 0; i < 50 && !Keepers().empty(); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(Keepers().empty());
}

// A requestor that takes an INCR piece now and then, never late enough to
// be dropped as stale, holds the keeper only until its bound after the
// clipboard was lost (the keeper in this process, with short limits).
TEST_F(ClipboardKeeperTest, ASlowTransferAfterTheLossEndsWithinItsBound) {
  TSelectionConnection keeperConnection;
  TKeeperLimits limits;
  limits.PieceBytes = 1024;
  limits.StalePiece = 1500ms;
  limits.AfterLoss = 1000ms;
  TClipboardKeeper keeper(keeperConnection, Noise(64, 64, 3), limits);
  ASSERT_TRUE(keeper.TakeOwnership());
  std::atomic<bool> ended{false};
  TClock::time_point endedAt;
  std::thread serving([&] {
    keeper.Run();
    endedAt = TClock::now();
    ended = true;
  });

  // The BMP (16 KB) in 1 KB pieces, one piece every 600 ms.
  TSelectionConnection x;
  const xcb_window_t window = x.Window();
  const xcb_atom_t property = x.Atom("_TEST_SLOW");
  const bool incr = FirstAnswerType(x, x.Atom(BmpMimeType), property) == x.Atom("INCR");
  ASSERT_TRUE(incr) << "no INCR transfer";
  TClock::time_point lost;
  for (int piece = 0; piece < 20 && !ended; ++piece) {
    if (piece == 2) {
      CopyWithXclip({'x'});  // another program takes the clipboard
      lost = TClock::now();
    }
    std::this_thread::sleep_for(600ms);
    xcb_delete_property(x.Get(), window, property);
    xcb_flush(x.Get());
  }
  serving.join();
  ASSERT_NE(lost, TClock::time_point());
  EXPECT_LT(endedAt - lost, 2500ms) << "the slow transfer kept the keeper";
}

}  // namespace
