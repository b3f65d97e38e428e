#include "platform/win32/SnapshotViewer.h"

#include "platform/win32/Win32Platform.h"

namespace {

// The frozen desktop in one border-less, topmost window; Esc ends the loop.
class TFrozenDesktop : public IWindowEvents {
 public:
  TFrozenDesktop(TPlatform& platform, const TRect& bounds)
      : platform_(platform), snapshot_(bounds.Width(), bounds.Height(), TPixelFormat::pfDevice) {
    captured_ = platform.Screen.CopyScreenRect(snapshot_, 0, 0, bounds.Width(), bounds.Height(),
                                               bounds.Left, bounds.Top);
    peer_ = platform.Windows.CreateWindowPeer(*this);
    peer_->SetBorder(TFormBorderStyle::bsNone, TBorderIcons{});
    peer_->SetCaption("Framlet");
    peer_->SetCursor(TCursor::crCross);
    peer_->SetBounds(bounds);
    peer_->SetFormStyle(TFormStyle::fsStayOnTop);
  }

  bool Captured() const { return captured_; }
  void Show() {
    peer_->SetVisible(true);
    peer_->SetFocus();
  }

  void PeerPaint(IWindowCanvas& canvas, const TRect& dirty) override {
    canvas.DrawBitmap(dirty.Left, dirty.Top, snapshot_, dirty);
  }
  bool PeerKeyDown(TKey key, TShiftState) override {
    if (key == VK_ESCAPE) platform_.Windows.Terminate();
    return false;
  }
  void PeerMouseDown(TMouseButton, TShiftState, int, int) override {}
  void PeerMouseMove(TShiftState, int, int) override {}
  void PeerMouseUp(TMouseButton, TShiftState, int, int) override {}
  void PeerMouseWheel(TShiftState, int, TPoint) override {}
  void PeerMouseLeave() override {}
  void PeerKeyUp(TKey, TShiftState) override {}
  void PeerKeyPress(char16_t) override {}
  void PeerCloseRequest() override { platform_.Windows.Terminate(); }
  void PeerMoved(const TRect&) override {}

 private:
  TPlatform& platform_;
  TBitmap snapshot_;
  bool captured_ = false;
  std::unique_ptr<IWindowPeer> peer_;
};

}  // namespace

int RunSnapshotViewer(HINSTANCE instance) {
  TWin32Platform win32(instance);
  TPlatform& platform = win32.Platform();
  const TRect bounds{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_XVIRTUALSCREEN) + platform.Screen.VirtualScreenWidth(),
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + platform.Screen.VirtualScreenHeight()};
  TFrozenDesktop desktop(platform, bounds);
  if (!desktop.Captured()) return 1;
  desktop.Show();
  platform.Windows.Run();
  return 0;
}
