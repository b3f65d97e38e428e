// Times the clipboard hand-over of a region against a bare Win32 program that
// puts the same CF_DIB (open, empty, one packed DIB, close), and the steps
// of the hand-over apart: the packed DIB alone, and a device-dependent
// bitmap beside it as the program once put. Prints the medians of several
// rounds in milliseconds for each region size given as WIDTHxHEIGHT
// (default 1920x1080 7680x2160).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/DibHeader.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Clipboard.h"

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A region as a grab on a 32-bit display gives it, with some detail.
TBitmap Region(int width, int height) {
  TBitmap region(width, height, TPixelFormat::pf32bit);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = region.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      row[4 * x] = std::uint8_t(x);
      row[4 * x + 1] = std::uint8_t(y);
      row[4 * x + 2] = std::uint8_t(x ^ y);
    }
  }
  return region;
}

HGLOBAL BarePackedDib(const TBitmap& region) {
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = region.Width();
  info.biHeight = region.Height();
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  info.biSizeImage = DWORD(region.ImageSize());
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof info + region.ImageSize());
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(memory));
  std::memcpy(bytes, &info, sizeof info);
  std::memcpy(bytes + sizeof info, region.Bits(), region.ImageSize());
  GlobalUnlock(memory);
  return memory;
}

// The bare program: one CF_DIB. With `device`, a CF_BITMAP made from the
// same pixels goes beside it.
double BarePut(const TBitmap& region, bool device) {
  const auto start = TClock::now();
  if (!OpenClipboard(nullptr)) return -1;
  EmptyClipboard();
  SetClipboardData(CF_DIB, BarePackedDib(region));
  if (device) {
    const TDibHeader header = DibHeaderOf(region);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &header.bmiHeader, CBM_INIT, region.Bits(),
                                    header.Info(), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    SetClipboardData(CF_BITMAP, bitmap);
  }
  CloseClipboard();
  return Milliseconds(start);
}

double ProgramPut(TWin32Clipboard& clipboard, const TBitmap& region) {
  const auto start = TClock::now();
  if (!clipboard.Open()) return -1;
  const bool taken = clipboard.SetBitmap(region);
  clipboard.Close();
  return taken ? Milliseconds(start) : -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> sizes(argv + 1, argv + argc);
  if (sizes.empty()) sizes = {"1920x1080", "7680x2160"};
  constexpr int kRounds = 9;
  TWin32Clipboard clipboard;
  {
    // The first hand-over of a run also learns whether the system makes
    // CF_BITMAP itself.
    const TBitmap region = Region(1920, 1080);
    const double first = ProgramPut(clipboard, region);
    std::printf("first hand-over of the run (1920x1080): %.1f ms\n", first);
  }
  std::printf("%-11s %12s %12s %14s %8s\n", "region", "bare CF_DIB", "program", "DIB+CF_BITMAP",
              "ratio");
  for (const std::string& size : sizes) {
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2) return 2;
    const TBitmap region = Region(width, height);
    std::vector<double> bare, program, both;
    for (int round = 0; round < kRounds; ++round) {  // interleaved
      bare.push_back(BarePut(region, false));
      program.push_back(ProgramPut(clipboard, region));
      both.push_back(BarePut(region, true));
    }
    // What another program can paste after the program's hand-over: the
    // DIB, and a bitmap for programs that ask for CF_BITMAP.
    ProgramPut(clipboard, region);
    const bool dib = IsClipboardFormatAvailable(CF_DIB),
               device = IsClipboardFormatAvailable(CF_BITMAP);
    const double b = Median(bare), p = Median(program);
    std::printf("%-11s %9.1f ms %9.1f ms %11.1f ms %7.2fx\n", size.c_str(), b, p, Median(both),
                p / b);
    std::printf("%-11s CF_DIB %s, CF_BITMAP %s\n", "", dib ? "yes" : "NO", device ? "yes" : "NO");
  }
  return 0;
}
