#include "platform/wayland/WaylandCursor.h"

#include <utility>

#include "platform/linux/LinuxSystem.h"

namespace {

TXcursorSearch SearchFromProcessEnvironment(int scale) {
  TLinuxEnvironment environment;
  return XcursorSearchFromEnvironment(environment, scale);
}

}  // namespace

TWaylandCursorSource::TWaylandCursorSource(const IMouse& mouse, int scale)
    : TWaylandCursorSource(mouse, SearchFromProcessEnvironment(scale), scale) {}

TWaylandCursorSource::TWaylandCursorSource(const IMouse& mouse, TXcursorSearch search, int scale)
    : mouse_(mouse), search_(std::move(search)), scale_(scale) {}

bool TWaylandCursorSource::QueryCursorInfo(TCursorInfo& info) {
  info.flags = 1;
  info.hCursor = ArrowHandle;
  info.ptScreenPos = mouse_.CursorPos();
  return true;
}

bool TWaylandCursorSource::CopyCursorImage(std::uintptr_t cursor, TCursorImage& image) {
  if (cursor != ArrowHandle) return false;
  if (!arrow_) {
    std::optional<TXcursorImage> arrow = LoadThemeArrow(search_);
    if (!arrow) arrow = BuiltInArrow(scale_);
    arrow_ = CursorImageFromArgb(arrow->Pixels.data(), arrow->Width, arrow->Height, arrow->XHot,
                                 arrow->YHot);
  }
  image = *arrow_;
  return true;
}
