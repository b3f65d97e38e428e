#pragma once
// One connection to the X server, for the requests Qt does not make for us
// (capture, cursor image, monitors).

#include <xcb/xcb.h>

#include <chrono>
#include <string>

class TXcbConnection {
 public:
  // Connects to `display`, or to $DISPLAY when null.
  explicit TXcbConnection(const char* display = nullptr);
  ~TXcbConnection();
  TXcbConnection(const TXcbConnection&) = delete;
  TXcbConnection& operator=(const TXcbConnection&) = delete;

  // False when no X server answered; the other members are then unusable.
  bool Connected() const { return screen_ != nullptr; }
  xcb_connection_t* Get() const { return connection_; }
  xcb_screen_t* Screen() const { return screen_; }
  xcb_window_t Root() const { return screen_ ? screen_->root : 0; }

  // Whether an X server answers at `display` (null: $DISPLAY) within
  // `patience`: a socket that accepts and never answers counts as none.
  static bool DisplayAvailable(const char* display = nullptr,
                               std::chrono::milliseconds patience = std::chrono::seconds(5));

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
};
