#pragma once
// The owner side of the CLIPBOARD selection for one picture: it answers
// TARGETS, TIMESTAMP, MULTIPLE, image/png and image/bmp (large data in INCR
// pieces), hands the picture to a clipboard manager when one runs, and ends
// once another program owns the clipboard. The keeper process runs it.
//
// Its files are made from the start, off the event loop (TKeeperPictures),
// and it takes the clipboard once the PNG is made, so every request is
// answered at once and no paste waits for an encoding.
//
// It acts only on what the server tells: a SelectionClear, SelectionRequest
// or PropertyNotify another client sent (the send_event bit) is ignored, the
// loss of the clipboard is confirmed by asking who owns it, and a
// SelectionNotify counts only as the answer to the hand-off it asked for.
// What a requestor can make it do is bounded: one MULTIPLE converts each
// target once, the transfers at once are limited, and so is the time
// transfers may take after the clipboard was lost.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/linux/services/KeeperPictures.h"
#include "platform/x11/clipboard/IncrTransfers.h"
#include "platform/x11/clipboard/SelectionConnection.h"

struct TKeeperLimits {
  std::size_t PieceBytes = std::size_t(1) << 20;  // of an INCR piece (and most of one property)
  std::chrono::milliseconds StalePiece{10000};  // a requestor taking no piece for this is gone
  std::chrono::milliseconds AfterLoss{30000};   // transfers' time once the clipboard is lost
  std::size_t MostTransfers = 64;               // INCR transfers at once
  unsigned PngThreads = 0;                      // 0: one per core
};

class TClipboardKeeper {
 public:
  // `x` outlives the keeper. The picture's files are begun at once.
  TClipboardKeeper(TSelectionConnection& x, TBitmap bitmap, TKeeperLimits limits = {});

  // Makes this keeper the clipboard's owner once its PNG is made, so that no
  // paste waits for the encoder; false when neither file can be served or
  // the server did not make it the owner.
  bool TakeOwnership();
  // Asks a running clipboard manager to copy the picture (SAVE_TARGETS);
  // once it confirms, the keeper may end and the manager serves it.
  void HandOffToManager();
  // Answers requests until the clipboard belongs to someone else (or to the
  // manager) and no transfer is under way, or the connection breaks.
  void Run();

 private:
  void HandleEvent(const xcb_generic_event_t& event);
  void HandleRequest(const xcb_selection_request_event_t& request);
  void HandleClear(const xcb_selection_clear_event_t& clear);
  void HandleNotify(const xcb_selection_notify_event_t& notify);
  bool Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property);
  bool ConvertMultiple(xcb_window_t requestor, xcb_atom_t property);
  const TGrowingFile* FileFor(xcb_atom_t target) const;
  bool StillOwner();
  // The keeper's work is over (clipboard lost or handed off): transfers
  // under way get their time, then the keeper ends.
  void Done();
  bool Finished() const;

  TSelectionConnection& x_;
  TKeeperLimits limits_;
  TKeeperPictures pictures_;
  TIncrTransfers transfers_;
  xcb_atom_t clipboard_;
  xcb_timestamp_t ownedSince_ = XCB_CURRENT_TIME;
  bool handOffAsked_ = false;
  bool done_ = false;
  std::vector<std::uint8_t> small_;
};
