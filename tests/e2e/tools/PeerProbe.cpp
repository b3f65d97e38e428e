// A window of the Win32 backend that prints every event its peer reports, one
// line each, so a scenario can drive it with xdotool and read what the form
// library would receive. Right click opens a popup menu; Esc ends it.
#include <cstdio>
#include <string>

#include "platform/win32/Win32Platform.h"

namespace {

std::string ShiftText(TShiftState shift) {
  std::string text;
  const char* names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
  for (int flag = 0; flag < 7; ++flag)
    if (shift.Contains(TShiftStateFlag(flag))) text += std::string(text.empty() ? "" : "+") + names[flag];
  return text.empty() ? "-" : text;
}

const char* ButtonText(TMouseButton button) {
  return button == TMouseButton::mbLeft ? "left" : button == TMouseButton::mbRight ? "right" : "middle";
}

TMenuEntry Entry(int id, const char* caption, const char* shortCut = "") {
  TMenuEntry entry;
  entry.Id = id;
  entry.Caption = caption;
  entry.ShortCutText = shortCut;
  return entry;
}

class TProbe : public IWindowEvents {
 public:
  explicit TProbe(TPlatform& platform) : platform_(platform), peer_(platform.Windows.CreateWindowPeer(*this)) {
    peer_->SetBorder(TFormBorderStyle::bsSingle, TBorderIcons{true, false, false});
    peer_->SetCaption("PeerProbe");
    peer_->SetBounds(Rect(100, 100, 500, 400));
    peer_->SetClientSize(300, 200);
    peer_->SetVisible(true);
    peer_->SetFocus();
    const TSize client = peer_->ClientSize();
    const TPoint origin = peer_->ClientOrigin();
    Print("ready client %dx%d at %d,%d", client.cx, client.cy, origin.X, origin.Y);
  }

  void PeerPaint(IWindowCanvas& canvas, const TRect& dirty) override {
    canvas.FillRect(dirty, RGB(0, 128, 255));
  }
  void PeerMouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    Print("down %s %s %d %d", ButtonText(button), ShiftText(shift).c_str(), x, y);
  }
  void PeerMouseMove(TShiftState, int, int) override {}
  void PeerMouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    Print("up %s %s %d %d", ButtonText(button), ShiftText(shift).c_str(), x, y);
    if (button == TMouseButton::mbRight) ShowMenu(x, y);
  }
  void PeerMouseWheel(TShiftState shift, int delta, TPoint) override {
    Print("wheel %s %d", ShiftText(shift).c_str(), delta);
  }
  void PeerMouseLeave() override {}
  bool PeerKeyDown(TKey key, TShiftState shift) override {
    Print("keydown %d %s", key, ShiftText(shift).c_str());
    if (key == vkEscape) platform_.Windows.Terminate();
    return key == 'X';  // a shortcut: no character follows
  }
  void PeerKeyUp(TKey, TShiftState) override {}
  void PeerKeyPress(char16_t character) override { Print("char %d", int(character)); }
  void PeerCloseRequest() override { Print("close"); }
  void PeerMoved(const TRect&) override {}

 private:
  void ShowMenu(int x, int y) {
    const TMenuEntry one = Entry(1, "&One", "F1");
    const TMenuEntry separator = Entry(2, "-");
    TMenuEntry sub = Entry(3, "&Sub");
    sub.Items = {Entry(4, "&Alpha"), Entry(5, "&Beta")};
    sub.Items[1].Checked = true;
    sub.Items[1].RadioItem = true;
    TPopupMenuCallbacks callbacks;
    callbacks.OnHighlight = [this](int id) { Print("highlight %d", id); };
    callbacks.OnSubmenuOpen = [this, sub](int id) {
      Print("submenu %d", id);
      return sub.Items;
    };
    callbacks.OnChoose = [this](int id) { Print("choose %d", id); };
    const TPoint origin = peer_->ClientOrigin();
    peer_->ShowPopupMenu({one, separator, sub}, TPoint{origin.X + x, origin.Y + y}, TPopupAlignment::paLeft,
                         callbacks);
    Print("menu closed");
  }

  template <typename... Args>
  void Print(const char* format, Args... args) {
    std::printf(format, args...);
    std::printf("\n");
    std::fflush(stdout);
  }

  TPlatform& platform_;
  std::unique_ptr<IWindowPeer> peer_;
};

}  // namespace

int main() {
  TWin32Platform win32(GetModuleHandleW(nullptr));
  TProbe probe(win32.Platform());
  win32.Platform().Windows.Run();
  std::printf("ended\n");
  return 0;
}
