#pragma once
// The keeper's INCR transfers under way (ICCCM 2.7.2): each deletion of a
// requestor's property asks for the next piece of a complete file, so no
// requestor waits on another's transfer. Bounded: a requestor that takes no
// piece for the stale time is dropped, there are at most a number of
// transfers at once, and past a deadline (set once the keeper lost the
// clipboard) every transfer ends.

#include <xcb/xcb.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/linux/services/GrowingFile.h"
#include "platform/x11/clipboard/SelectionConnection.h"

class TIncrTransfers {
 public:
  using TClock = std::chrono::steady_clock;

  TIncrTransfers(TSelectionConnection& x, std::size_t pieceBytes, TClock::duration stale,
                 std::size_t most);

  // Room for one more transfer.
  bool Full() const { return transfers_.size() >= most_; }
  // Announces the complete `file` to the requestor as INCR in `property`
  // (its size as the lower bound) and sends the pieces it asks for; a
  // transfer into the same property before is replaced.
  void Start(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, const TGrowingFile& file);
  // A property of a requestor was deleted: its transfer's next piece.
  void PropertyDeleted(xcb_window_t window, xcb_atom_t property);
  void DropRequestor(xcb_window_t requestor);
  // Drops stale transfers, and all of them past the deadline.
  void DropExpired();
  void SetDeadline(TClock::time_point deadline) { deadline_ = deadline; }
  bool Empty() const { return transfers_.empty(); }

 private:
  struct TTransfer {
    xcb_window_t Requestor = XCB_NONE;
    xcb_atom_t Property = XCB_NONE;
    xcb_atom_t Type = XCB_NONE;
    const TGrowingFile* File = nullptr;
    std::size_t Offset = 0;
    bool Ended = false;  // the final, empty piece went out
    TClock::time_point LastActivity;
  };
  // Sends the next piece (or the final, empty one).
  void SendPiece(TTransfer& transfer);

  TSelectionConnection& x_;
  std::size_t pieceBytes_;
  TClock::duration stale_;
  std::size_t most_;
  std::optional<TClock::time_point> deadline_;
  std::vector<TTransfer> transfers_;
  std::vector<std::uint8_t> piece_;
};
