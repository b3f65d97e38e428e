#pragma once
// Sizes designed at 96 dots per inch, for the screen's density
// (IWindowSystem::PixelsPerInch): texts, pictures and marks grow with it,
// never shrink below their design. What shows screen pixels (the frozen
// desktop, the magnifier's zoom) is not scaled.

// `designed` pixels at 96 dpi at `pixelsPerInch`, rounded.
constexpr int ScaledToPixelsPerInch(int designed, int pixelsPerInch) {
  const int density = pixelsPerInch > 96 ? pixelsPerInch : 96;
  return (designed * density + 48) / 96;
}
