#pragma once
// The monitors, the virtual screen and the capture of its pixels.

#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/Types.h"

class IScreen {
 public:
  virtual ~IScreen() = default;

  // Every monitor's rectangle in screen coordinates (the primary monitor's
  // top-left corner is (0, 0); others may lie at negative coordinates).
  virtual std::vector<TRect> MonitorRects() const = 0;
  // SM_CXVIRTUALSCREEN and SM_CYVIRTUALSCREEN.
  virtual int VirtualScreenWidth() const = 0;
  virtual int VirtualScreenHeight() const = 0;
  // SM_CXICON and SM_CYICON: the standard icon size.
  virtual int IconWidth() const = 0;
  virtual int IconHeight() const = 0;
  // The display's depth and, for 8 bits and fewer, its palette. The
  // program's run installs it (SetDeviceFormat) when it is made, so pfDevice
  // bitmaps have this format.
  virtual TDeviceFormat DisplayFormat() const = 0;

  // Bit-block copy (SRCCOPY) from the desktop window's device context:
  // `width` x `height` screen pixels at (screenX, screenY) into `target` at
  // (destX, destY), clipped to `target`. Screen pixels outside every monitor
  // come out black. False when the desktop's device context is unavailable.
  virtual bool CopyScreenRect(TBitmap& target, int destX, int destY, int width, int height,
                              int screenX, int screenY) = 0;
};
