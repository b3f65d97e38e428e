#include "platform/x11/XcbConnection.h"

TXcbConnection::TXcbConnection(const char* display) {
  int screenNumber = 0;
  connection_ = xcb_connect(display, &screenNumber);
  if (xcb_connection_has_error(connection_)) return;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem > 0) screen_ = screens.data;
}

TXcbConnection::~TXcbConnection() {
  // Also a failed connection must be disconnected to be freed.
  if (connection_) xcb_disconnect(connection_);
}

bool TXcbConnection::DisplayAvailable(const char* display) {
  return TXcbConnection(display).Connected();
}
