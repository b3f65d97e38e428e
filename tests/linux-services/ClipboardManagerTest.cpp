// The hand-off to a clipboard manager: where one runs, the keeper asks it to
// save the picture (SAVE_TARGETS), the manager copies the targets it likes,
// and once it has confirmed the keeper ends, leaving the manager to serve.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "XServer.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/x11/clipboard/X11Clipboard.h"
#include "platform/x11/clipboard/SelectionConnection.h"
#include "platform/x11/clipboard/SelectionReader.h"

namespace {

using namespace std::chrono_literals;

// A clipboard manager as the freedesktop clipboard-manager protocol has it, reduced to
// the save: it owns CLIPBOARD_MANAGER and, asked for SAVE_TARGETS, reads the
// clipboard's TARGETS and image/png and confirms.
class TFakeClipboardManager {
 public:
  bool Start() {
    if (!x_.Connected()) return false;
    manager_ = x_.Atom("CLIPBOARD_MANAGER");
    xcb_set_selection_owner(x_.Get(), x_.Window(), manager_, x_.ServerTime());
    TXcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        x_.Get(), xcb_get_selection_owner(x_.Get(), manager_), nullptr));
    if (!owner || owner->owner != x_.Window()) return false;
    thread_ = std::thread([this] { Serve(); });
    return true;
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  std::vector<xcb_atom_t> Targets;
  std::vector<std::uint8_t> SavedPng;
  bool Asked = false;
  TSelectionConnection x_;

 private:
  void Serve() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      TXcbEvent event = x_.WaitForEvent(200);
      if (!event || (event->response_type & 0x7f) != XCB_SELECTION_REQUEST) continue;
      const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event.get());
      if (request.selection != manager_ || request.target != x_.Atom("SAVE_TARGETS")) continue;
      Asked = true;
      const xcb_atom_t clipboard = x_.Atom("CLIPBOARD");
      Targets = ReadSelectionTargets(x_, clipboard, 3000);
      SavedPng = ReadSelection(x_, clipboard, x_.Atom(PngMimeType), 3000).value_or(SavedPng);
      xcb_change_property(x_.Get(), XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                          XCB_ATOM_NONE, 32, 0, nullptr);
      xcb_selection_notify_event_t notify{};
      notify.response_type = XCB_SELECTION_NOTIFY;
      notify.time = request.time;
      notify.requestor = request.requestor;
      notify.selection = request.selection;
      notify.target = request.target;
      notify.property = request.property;
      xcb_send_event(x_.Get(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&notify));
      xcb_flush(x_.Get());
      return;
    }
  }
  xcb_atom_t manager_ = XCB_NONE;
  std::thread thread_;
};

TEST(LinuxClipboardManagerTest, KeeperHandsThePictureToTheManagerAndEnds) {
  TXvfb xvfb;
  ASSERT_TRUE(xvfb.Running());
  TFakeClipboardManager manager;
  ASSERT_TRUE(manager.Start());

  TBitmap picture(33, 17, TPixelFormat::pf24bit);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 33; ++x) picture.SetPixel(x, y, RGB(std::uint8_t(x * 7), std::uint8_t(y * 13), 90));
  TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
  ASSERT_TRUE(clipboard.SetBitmap(picture));
  manager.Join();

  ASSERT_TRUE(manager.Asked) << "the keeper did not ask the manager to save";
  EXPECT_NE(std::find(manager.Targets.begin(), manager.Targets.end(), manager.x_.Atom(PngMimeType)),
            manager.Targets.end());
  // The picture's pixels exactly, in whatever PNG file the keeper made.
  const std::optional<TBitmap> saved = DecodeClipboardPng(manager.SavedPng);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->Width(), picture.Width());
  ASSERT_EQ(saved->Height(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) ASSERT_EQ(saved->Pixel(x, y), picture.Pixel(x, y));
  // Saved: the keeper has nothing left to do.
  for (int i = 0; i < 50 && !ProcessesOf(FRAMLET_CLIPBOARD_KEEPER, xvfb.Display()).empty(); ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(ProcessesOf(FRAMLET_CLIPBOARD_KEEPER, xvfb.Display()).empty());
}

}  // namespace
