#include "platform/x11/clipboard/ClipboardKeeper.h"

#include <algorithm>
#include <cstring>

#include "platform/linux/services/ClipboardImage.h"

namespace {

constexpr std::size_t DefaultChunkBytes = 1 << 20;
// A requestor that has not taken a piece for this long has gone away.
constexpr auto StaleTransfer = std::chrono::seconds(10);
constexpr int LoopWakeMs = 1000;

std::uint8_t EventType(const xcb_generic_event_t& event) { return event.response_type & 0x7f; }

}  // namespace

TClipboardKeeper::TClipboardKeeper(TSelectionConnection& x, TBitmap bitmap, std::size_t incrChunkBytes)
    : x_(x),
      bitmap_(std::move(bitmap)),
      chunkBytes_(incrChunkBytes ? incrChunkBytes : DefaultChunkBytes),
      clipboard_(x.Atom("CLIPBOARD")) {
  // One piece and its request header must fit into a single request.
  chunkBytes_ = std::min(chunkBytes_, x.MaxRequestBytes() - 64);
}

bool TClipboardKeeper::TakeOwnership() {
  const xcb_window_t window = x_.Window();
  ownedSince_ = x_.ServerTime();
  xcb_set_selection_owner(x_.Get(), window, clipboard_, ownedSince_);
  TXcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
      x_.Get(), xcb_get_selection_owner(x_.Get(), clipboard_), nullptr));
  return owner && owner->owner == window;
}

void TClipboardKeeper::HandOffToManager() {
  const xcb_atom_t manager = x_.Atom("CLIPBOARD_MANAGER");
  TXcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
      x_.Get(), xcb_get_selection_owner(x_.Get(), manager), nullptr));
  if (!owner || owner->owner == XCB_NONE) return;
  xcb_convert_selection(x_.Get(), x_.Window(), manager, x_.Atom("SAVE_TARGETS"),
                        x_.Atom("_FRAMLET_SAVE_TARGETS"), ownedSince_);
  xcb_flush(x_.Get());
}

void TClipboardKeeper::Run() {
  while (!Finished()) {
    TXcbEvent event = x_.WaitForEvent(LoopWakeMs);
    if (x_.Broken()) return;
    if (event) HandleEvent(*event);
    DropStaleTransfers();
    xcb_flush(x_.Get());
  }
}

bool TClipboardKeeper::Finished() const { return (lost_ || handedOff_) && transfers_.empty(); }

void TClipboardKeeper::HandleEvent(const xcb_generic_event_t& event) {
  switch (EventType(event)) {
    case 0: {  // an error: a requestor window that went away ends its transfers
      const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
      if (error.error_code == XCB_WINDOW) DropTransfersOf(error.resource_id);
      break;
    }
    case XCB_SELECTION_REQUEST:
      HandleRequest(reinterpret_cast<const xcb_selection_request_event_t&>(event));
      break;
    case XCB_SELECTION_CLEAR:
      if (reinterpret_cast<const xcb_selection_clear_event_t&>(event).selection == clipboard_)
        lost_ = true;
      break;
    case XCB_SELECTION_NOTIFY: {
      const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
      if (notify.selection == x_.Atom("CLIPBOARD_MANAGER") && notify.property != XCB_NONE)
        handedOff_ = true;
      break;
    }
    case XCB_PROPERTY_NOTIFY:
      SendNextPiece(reinterpret_cast<const xcb_property_notify_event_t&>(event));
      break;
    default:
      break;
  }
}

void TClipboardKeeper::HandleRequest(const xcb_selection_request_event_t& request) {
  // Obsolete requestors name no property: the target is the property then.
  const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
  bool converted = false;
  const bool forUs = request.selection == clipboard_ && request.owner == x_.Window() &&
                     (request.time == XCB_CURRENT_TIME || request.time >= ownedSince_);
  if (forUs && !lost_) {
    converted = request.target == x_.Atom("MULTIPLE")
                    ? ConvertMultiple(request.requestor, property)
                    : Convert(request.requestor, request.target, property);
  }
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = converted ? property : XCB_NONE;
  xcb_send_event(x_.Get(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
}

const std::vector<std::uint8_t>* TClipboardKeeper::DataFor(xcb_atom_t target) {
  if (target == x_.Atom(PngMimeType)) {
    if (!png_) png_ = EncodeClipboardPng(bitmap_);
    return &*png_;
  }
  if (target == x_.Atom(BmpMimeType)) {
    if (!bmp_) bmp_ = EncodeClipboardBmp(bitmap_);
    return &*bmp_;
  }
  return nullptr;
}

bool TClipboardKeeper::Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property) {
  xcb_connection_t* c = x_.Get();
  if (target == x_.Atom("TARGETS")) {
    const xcb_atom_t targets[] = {x_.Atom("TARGETS"), x_.Atom("TIMESTAMP"), x_.Atom("MULTIPLE"),
                                  x_.Atom(PngMimeType), x_.Atom(BmpMimeType)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                        std::size(targets), targets);
    return true;
  }
  if (target == x_.Atom("TIMESTAMP")) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1,
                        &ownedSince_);
    return true;
  }
  const std::vector<std::uint8_t>* data = nullptr;
  try {
    data = DataFor(target);
  } catch (const std::exception&) {
    return false;  // a picture the encoder refuses is a refused conversion
  }
  if (!data) return false;
  if (data->size() <= chunkBytes_) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, target, 8,
                        std::uint32_t(data->size()), data->data());
    return true;
  }
  // INCR: the property announces the size; each deletion by the requestor
  // asks for the next piece.
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, requestor, XCB_CW_EVENT_MASK, &events);
  const auto size = std::uint32_t(std::min<std::size_t>(data->size(), UINT32_MAX));
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, x_.Atom("INCR"), 32, 1, &size);
  std::erase_if(transfers_, [&](const TTransfer& t) {
    return t.Requestor == requestor && t.Property == property;
  });
  transfers_.push_back({requestor, property, target, data, 0, std::chrono::steady_clock::now()});
  return true;
}

bool TClipboardKeeper::ConvertMultiple(xcb_window_t requestor, xcb_atom_t property) {
  xcb_connection_t* c = x_.Get();
  TXcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
      nullptr));
  if (!reply || reply->format != 32) return false;
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  std::vector<xcb_atom_t> pairs(std::size_t(count / 2) * 2);
  if (!pairs.empty()) std::memcpy(pairs.data(), xcb_get_property_value(reply.get()), pairs.size() * 4);
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const bool nested = pairs[i] == x_.Atom("MULTIPLE");
    if (nested || pairs[i + 1] == XCB_NONE || !Convert(requestor, pairs[i], pairs[i + 1]))
      pairs[i + 1] = XCB_NONE;
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, x_.Atom("ATOM_PAIR"), 32,
                      std::uint32_t(pairs.size()), pairs.data());
  return true;
}

void TClipboardKeeper::SendNextPiece(const xcb_property_notify_event_t& notify) {
  if (notify.state != XCB_PROPERTY_DELETE) return;
  auto transfer = std::find_if(transfers_.begin(), transfers_.end(), [&](const TTransfer& t) {
    return t.Requestor == notify.window && t.Property == notify.atom;
  });
  if (transfer == transfers_.end()) return;
  const std::size_t piece = std::min(chunkBytes_, transfer->Data->size() - transfer->Offset);
  // The last, empty piece ends the transfer.
  xcb_change_property(x_.Get(), XCB_PROP_MODE_REPLACE, transfer->Requestor, transfer->Property,
                      transfer->Type, 8, std::uint32_t(piece),
                      transfer->Data->data() + transfer->Offset);
  if (piece == 0) {
    transfers_.erase(transfer);
    return;
  }
  transfer->Offset += piece;
  transfer->LastActivity = std::chrono::steady_clock::now();
}

void TClipboardKeeper::DropTransfersOf(xcb_window_t requestor) {
  std::erase_if(transfers_, [&](const TTransfer& t) { return t.Requestor == requestor; });
}

void TClipboardKeeper::DropStaleTransfers() {
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(transfers_, [&](const TTransfer& t) { return now - t.LastActivity > StaleTransfer; });
}
