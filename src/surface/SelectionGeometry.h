#pragma once
// Pure geometry of the selection surface: the rubber band, where the popup
// menu stands after a right click, where the picture-folder hint panel goes
// beside it, and the square around a grab in which its hint stays.

#include <optional>
#include <vector>

#include "gfx/Types.h"

// Popup menu measures, in pixels.
constexpr int PopupMenuHeight = 313;
constexpr int PopupPictureItemOffset = 117;  // menu top to the picture-folder item
constexpr int PopupHintGap = 4;              // between the menu and the hint panel
constexpr int GrabHintTolerance = 4;         // the grab hint stays within +-4 pixels

// The band before the first move: empty, right and bottom one pixel before
// left and top, so the first erase of the first move draws nothing visible.
TRect InitialBandRect(int anchorX, int anchorY);

// The band from the anchor to the pixel under the mouse, both included.
TRect RubberBandRect(int anchorX, int anchorY, int x, int y);

// The point the popup menu is centred on (horizontal centre, top), in image
// coordinates: kept half a menu away from the left and right edges, and
// lifted by its height near the bottom.
TPoint ClampPopupPoint(int pressX, int pressY, int popupHalfWidth, int screenWidth,
                       int screenHeight);

// Where the popup menu centred on (pressX, pressY) is taken to stand when the
// platform does not say: popupHalfWidth either side, PopupMenuHeight down.
TRect AssumedPopupMenuRect(int pressX, int pressY, int popupHalfWidth);

// The hint panel's position beside the popup menu at `menu` (both in image
// coordinates): right of the menu, or left of it when it would pass the
// virtual screen's width; level with the picture-folder item.
TPoint HintPanelPosition(const TRect& menu, int panelWidth, int screenWidth);

// The same, kept clear of the magnifier (`magnifier`, image coordinates; an
// empty rectangle when it is hidden), which floats above the main window and
// would hide the panel: the usual place beside the menu, else beside it on
// the other side, else above the menu, else below it; the first that is
// clear of the magnifier and (after the usual place) on the `screen`. The
// usual place when none is. Beside the menu the panel's top is `besideTop`
// where given (level with the item as the platform laid it out), else the
// fixed distance below the menu's top.
TPoint HintPanelPosition(const TRect& menu, TPoint panelSize, TPoint screen,
                         const TRect& magnifier, std::optional<int> besideTop = std::nullopt);

// True once (x, y) has left the 9 x 9 square around the grab point.
bool LeftGrabHintSquare(int x, int y, int hintX, int hintY);

// The ten corners of the arrow drawn when the real cursor cannot be had.
const std::vector<TPoint>& FallbackArrow();
// Overlay size that holds the arrow: the largest x + 1 by the largest y + 1.
TPoint FallbackArrowSize();
