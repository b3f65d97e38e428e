#include "platform/wayland/WaylandOutputs.h"

#include <algorithm>

void SetPixelSize(TWaylandOutput& output, int modeWidth, int modeHeight) {
  const bool swapped = SwapsAxes(output.Transform);
  output.PixelWidth = swapped ? modeHeight : modeWidth;
  output.PixelHeight = swapped ? modeWidth : modeHeight;
}

int DesktopScale(const std::vector<TWaylandOutput>& outputs) {
  int scale = 1;
  for (const TWaylandOutput& output : outputs) scale = std::max(scale, output.Scale);
  return scale;
}

void PlaceOnDesktop(std::vector<TWaylandOutput>& outputs) {
  const int scale = DesktopScale(outputs);
  for (TWaylandOutput& output : outputs) {
    const int left = output.Logical.Left * scale;
    const int top = output.Logical.Top * scale;
    output.Desktop = TRect{left, top, left + output.PixelWidth, top + output.PixelHeight};
  }
}

std::vector<TRect> DesktopRects(const std::vector<TWaylandOutput>& outputs) {
  std::vector<TRect> rects;
  rects.reserve(outputs.size());
  for (const TWaylandOutput& output : outputs) rects.push_back(output.Desktop);
  return rects;
}

TRect DesktopBounds(const std::vector<TWaylandOutput>& outputs) {
  if (outputs.empty()) return TRect{};
  TRect bounds = outputs.front().Desktop;
  for (const TWaylandOutput& output : outputs) {
    bounds.Left = std::min(bounds.Left, output.Desktop.Left);
    bounds.Top = std::min(bounds.Top, output.Desktop.Top);
    bounds.Right = std::max(bounds.Right, output.Desktop.Right);
    bounds.Bottom = std::max(bounds.Bottom, output.Desktop.Bottom);
  }
  return bounds;
}
