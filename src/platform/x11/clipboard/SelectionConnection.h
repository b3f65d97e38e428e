#pragma once
// One connection to the X server for the clipboard and its keeper:
// interned atoms, a hidden window to receive selection traffic on, the
// server's time, and bounded waits for events.

#include <xcb/xcb.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TXcbFree {
  void operator()(void* pointer) const { std::free(pointer); }
};
using TXcbEvent = std::unique_ptr<xcb_generic_event_t, TXcbFree>;
template <typename T>
using TXcbReply = std::unique_ptr<T, TXcbFree>;

class TSelectionConnection {
 public:
  // Connects to the display named by DISPLAY; Connected() tells whether a
  // server answered.
  TSelectionConnection();
  ~TSelectionConnection();
  TSelectionConnection(const TSelectionConnection&) = delete;
  TSelectionConnection& operator=(const TSelectionConnection&) = delete;

  bool Connected() const { return connection_ != nullptr; }
  xcb_connection_t* Get() const { return connection_; }
  xcb_window_t Root() const { return root_; }

  // The atom of `name`, made when the server lacks it; cached.
  xcb_atom_t Atom(std::string_view name);
  std::string AtomName(xcb_atom_t atom);

  // An unmapped input-only window that reports its property changes; made
  // on first use and kept.
  xcb_window_t Window();
  // The server's time now, read from the notify of an empty append to a
  // property of Window() (selection ownership must not use CurrentTime).
  xcb_timestamp_t ServerTime();

  // The most bytes one property change may carry.
  std::size_t MaxRequestBytes();

  // The next event, waiting at most `timeoutMs` (negative: without limit);
  // null on time-out or when the connection broke (see Broken()).
  TXcbEvent WaitForEvent(int timeoutMs);
  bool Broken() const;
  // Events read while waiting for a particular one are given back here,
  // so that the main loop still sees them.
  void PutBack(TXcbEvent event);

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  xcb_window_t window_ = XCB_NONE;
  std::map<std::string, xcb_atom_t, std::less<>> atoms_;
  std::vector<TXcbEvent> putBack_;
};
