// Times the frozen-desktop path against a bare bit-block copy of the same
// desktop: (1) GetDC(GetDesktopWindow()) + BitBlt into a DIB section, (2) the
// backend's capture into a TBitmap alone and with the first paint of a
// full-screen window peer showing it. Prints the medians of several rounds
// in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/win32/Win32Platform.h"

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double BareBitBlt(int left, int top, int width, int height) {
  const auto start = TClock::now();
  HWND desktop = GetDesktopWindow();
  HDC screen = GetDC(desktop);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(memory, section);
  BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
  GdiFlush();
  const double elapsed = Milliseconds(start);
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(section);
  ReleaseDC(desktop, screen);
  return elapsed;
}

// A full-screen peer that paints one bitmap and notes when it has.
class TViewer : public IWindowEvents {
 public:
  const TBitmap* Picture = nullptr;
  bool Painted = false;
  void PeerPaint(IWindowCanvas& canvas, const TRect& dirty) override {
    canvas.DrawBitmap(dirty.Left, dirty.Top, *Picture, dirty);
    Painted = true;
  }
  void PeerMouseDown(TMouseButton, TShiftState, int, int) override {}
  void PeerMouseMove(TShiftState, int, int) override {}
  void PeerMouseUp(TMouseButton, TShiftState, int, int) override {}
  void PeerMouseWheel(TShiftState, int, TPoint) override {}
  void PeerMouseLeave() override {}
  bool PeerKeyDown(TKey, TShiftState) override { return false; }
  void PeerKeyUp(TKey, TShiftState) override {}
  void PeerKeyPress(char16_t) override {}
  void PeerCloseRequest() override {}
  void PeerMoved(const TRect&) override {}
};

double CaptureAndPaint(TPlatform& platform, const TRect& bounds, std::vector<double>& captures) {
  // The program creates and places its hidden main window before it takes
  // the snapshot; the timed path starts with the snapshot.
  TBitmap snapshot;
  TViewer viewer;
  viewer.Picture = &snapshot;
  auto peer = platform.Windows.CreateWindowPeer(viewer);
  peer->SetBounds(bounds);
  const auto start = TClock::now();
  snapshot.SetSize(bounds.Width(), bounds.Height());
  platform.Screen.CopyScreenRect(snapshot, 0, 0, bounds.Width(), bounds.Height(), bounds.Left, bounds.Top);
  captures.push_back(Milliseconds(start));
  peer->SetFormStyle(TFormStyle::fsStayOnTop);
  peer->SetVisible(true);
  peer->Update();
  GdiFlush();
  const double elapsed = Milliseconds(start);
  peer->SetVisible(false);
  platform.Windows.ProcessMessages();
  return viewer.Painted ? elapsed : -1;
}

}  // namespace

int main() {
  TWin32Platform win32(GetModuleHandleW(nullptr));
  TPlatform& platform = win32.Platform();
  SetDeviceFormat(platform.Screen.DisplayFormat());  // as the program's run does
  const TRect bounds{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  std::vector<double> bare, ours, captures;
  BareBitBlt(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());  // the first call sets up the driver
  for (int round = 0; round < 7; ++round) {
    // Each step starts with the X server idle: hiding a full-screen window
    // makes it repaint the screen, and a copy queued behind that would be
    // timed too slow.
    Sleep(200);
    bare.push_back(BareBitBlt(bounds.Left, bounds.Top, bounds.Width(), bounds.Height()));
    Sleep(200);
    ours.push_back(CaptureAndPaint(platform, bounds, captures));
  }
  std::printf("%dx%d: bare BitBlt %.1f ms; capture %.1f ms; capture and first paint %.1f ms (ratio %.2f)\n",
              bounds.Width(), bounds.Height(), Median(bare), Median(captures), Median(ours),
              Median(ours) / Median(bare));
  return 0;
}
