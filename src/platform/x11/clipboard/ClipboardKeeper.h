#pragma once
// The owner side of the CLIPBOARD selection for one picture: it answers
// TARGETS, TIMESTAMP, MULTIPLE, image/png and image/bmp (large data in INCR
// pieces), hands the picture to a clipboard manager when one runs, and ends
// once another program owns the clipboard. The keeper process runs it; the
// PNG and BMP files are encoded when first asked for.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/x11/clipboard/SelectionConnection.h"

class TClipboardKeeper {
 public:
  // `x` outlives the keeper. Pieces of `incrChunkBytes` (0: the default)
  // go out in INCR transfers once the data exceeds one piece.
  TClipboardKeeper(TSelectionConnection& x, TBitmap bitmap, std::size_t incrChunkBytes = 0);

  // Makes this keeper the clipboard's owner; false when the server did not.
  bool TakeOwnership();
  // Asks a running clipboard manager to copy the picture (SAVE_TARGETS);
  // once it confirms, the keeper may end and the manager serves it.
  void HandOffToManager();
  // Answers requests until the clipboard belongs to someone else (or to the
  // manager) and no transfer is under way, or the connection breaks.
  void Run();

 private:
  struct TTransfer {
    xcb_window_t Requestor = XCB_NONE;
    xcb_atom_t Property = XCB_NONE;
    xcb_atom_t Type = XCB_NONE;
    const std::vector<std::uint8_t>* Data = nullptr;
    std::size_t Offset = 0;
    std::chrono::steady_clock::time_point LastActivity;
  };

  void HandleEvent(const xcb_generic_event_t& event);
  void HandleRequest(const xcb_selection_request_event_t& request);
  bool Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property);
  bool ConvertMultiple(xcb_window_t requestor, xcb_atom_t property);
  void SendNextPiece(const xcb_property_notify_event_t& notify);
  void DropTransfersOf(xcb_window_t requestor);
  void DropStaleTransfers();
  const std::vector<std::uint8_t>* DataFor(xcb_atom_t target);
  bool Finished() const;

  TSelectionConnection& x_;
  TBitmap bitmap_;
  std::size_t chunkBytes_;
  xcb_atom_t clipboard_;
  xcb_timestamp_t ownedSince_ = XCB_CURRENT_TIME;
  bool lost_ = false;
  bool handedOff_ = false;
  std::optional<std::vector<std::uint8_t>> png_;
  std::optional<std::vector<std::uint8_t>> bmp_;
  std::vector<TTransfer> transfers_;
};
