#include "platform/x11/XcbCursor.h"

#include <xcb/xfixes.h>

#include <cstdlib>

#include "gfx/Types.h"

namespace {

bool XFixesReady(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (!xfixes || !xfixes->present) return false;
  // The version must be asked before any other XFixes request.
  xcb_xfixes_query_version_reply_t* version = xcb_xfixes_query_version_reply(
      connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, 0), nullptr);
  if (!version) return false;
  const bool ok = version->major_version >= 1;
  std::free(version);
  return ok;
}

}  // namespace

TPoint TXcbMouse::CursorPos() const {
  if (!x_.Connected()) return {};
  xcb_query_pointer_reply_t* pointer =
      xcb_query_pointer_reply(x_.Get(), xcb_query_pointer(x_.Get(), x_.Root()), nullptr);
  if (!pointer) return {};
  const TPoint position{pointer->root_x, pointer->root_y};
  std::free(pointer);
  return position;
}

bool TXcbCursorSource::QueryCursorInfo(TCursorInfo& info) {
  if (!x_.Connected() || !XFixesReady(x_.Get())) return false;
  xcb_xfixes_get_cursor_image_reply_t* cursor = xcb_xfixes_get_cursor_image_reply(
      x_.Get(), xcb_xfixes_get_cursor_image(x_.Get()), nullptr);
  if (!cursor) return false;
  const int length = xcb_xfixes_get_cursor_image_cursor_image_length(cursor);
  if (cursor->width > 0 && cursor->height > 0 && length >= int(cursor->width) * int(cursor->height)) {
    image_ = CursorImageFromArgb(xcb_xfixes_get_cursor_image_cursor_image(cursor), cursor->width,
                                 cursor->height, cursor->xhot, cursor->yhot);
  } else {
    image_.reset();
  }
  // A serial of 0 would read as "no cursor".
  serial_ = std::uintptr_t(cursor->cursor_serial) + 1;
  info.flags = 1;
  info.hCursor = serial_;
  info.ptScreenPos = TPoint{cursor->x, cursor->y};
  std::free(cursor);
  return true;
}

bool TXcbCursorSource::CopyCursorImage(std::uintptr_t cursor, TCursorImage& image) {
  if (!image_ || cursor != serial_) return false;
  image = *image_;
  return true;
}
