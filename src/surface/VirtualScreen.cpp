#include "surface/VirtualScreen.h"

#include <cstdint>
#include <limits>

TVirtualScreenRect ComputeVirtualScreenRect(const std::vector<TRect>& monitors, int width,
                                            int height) {
  TVirtualScreenRect rect;
  rect.Left = rect.Top = std::numeric_limits<std::int32_t>::max();
  for (const TRect& monitor : monitors) {
    if (monitor.Left < rect.Left) rect.Left = monitor.Left;
    if (monitor.Top < rect.Top) rect.Top = monitor.Top;
  }
  // Without a monitor the sentinel would stay and Right/Bottom overflow.
  if (monitors.empty()) rect.Left = rect.Top = 0;
  rect.Width = width;
  rect.Height = height;
  return rect;
}
