#include "platform/x11/clipboard/IncrTransfers.h"

#include <algorithm>

TIncrTransfers::TIncrTransfers(TSelectionConnection& x, std::size_t pieceBytes,
                               TClock::duration stale, std::size_t most)
    : x_(x), pieceBytes_(pieceBytes), stale_(stale), most_(most) {}

void TIncrTransfers::Start(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type,
                           const TGrowingFile& file) {
  xcb_connection_t* c = x_.Get();
  // Each deletion of the property by the requestor asks for the next piece.
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, requestor, XCB_CW_EVENT_MASK, &events);
  const auto lowerBound = std::uint32_t(std::min<std::size_t>(file.State().Size, UINT32_MAX));
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, x_.Atom("INCR"), 32, 1,
                      &lowerBound);
  std::erase_if(transfers_, [&](const TTransfer& t) {
    return t.Requestor == requestor && t.Property == property;
  });
  TTransfer transfer;
  transfer.Requestor = requestor;
  transfer.Property = property;
  transfer.Type = type;
  transfer.File = &file;
  transfer.LastActivity = TClock::now();
  transfers_.push_back(transfer);
}

void TIncrTransfers::SendPiece(TTransfer& transfer) {
  transfer.File->CopyOut(transfer.Offset, pieceBytes_, piece_);
  // The last, empty piece ends the transfer.
  xcb_change_property(x_.Get(), XCB_PROP_MODE_REPLACE, transfer.Requestor, transfer.Property,
                      transfer.Type, 8, std::uint32_t(piece_.size()), piece_.data());
  transfer.Offset += piece_.size();
  transfer.Ended = piece_.empty();
  transfer.LastActivity = TClock::now();
}

void TIncrTransfers::PropertyDeleted(xcb_window_t window, xcb_atom_t property) {
  auto transfer = std::find_if(transfers_.begin(), transfers_.end(), [&](const TTransfer& t) {
    return t.Requestor == window && t.Property == property;
  });
  if (transfer == transfers_.end()) return;
  SendPiece(*transfer);
  if (transfer->Ended) transfers_.erase(transfer);
}

void TIncrTransfers::DropRequestor(xcb_window_t requestor) {
  std::erase_if(transfers_, [&](const TTransfer& t) { return t.Requestor == requestor; });
}

void TIncrTransfers::DropExpired() {
  const TClock::time_point now = TClock::now();
  if (deadline_ && now >= *deadline_) {
    transfers_.clear();
    return;
  }
  std::erase_if(transfers_, [&](const TTransfer& t) { return now - t.LastActivity > stale_; });
}
