#include "platform/x11/clipboard/ClipboardKeeper.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/linux/services/ClipboardImage.h"

namespace {

// Often enough for stale transfers to be dropped near their time.
constexpr int LoopWakeMs = 500;
constexpr const char* SaveTargetsProperty = "_FRAMLET_SAVE_TARGETS";

std::uint8_t EventType(const xcb_generic_event_t& event) { return event.response_type & 0x7f; }
// Sent by a client through SendEvent rather than made by the server.
bool Synthetic(const xcb_generic_event_t& event) { return (event.response_type & 0x80) != 0; }

}  // namespace

TClipboardKeeper::TClipboardKeeper(TSelectionConnection& x, TBitmap bitmap, TKeeperLimits limits)
    : x_(x),
      limits_(limits),
      pictures_(std::move(bitmap), limits.PngThreads),
      // One piece and its request header must fit into a single request.
      transfers_(x, std::min(limits.PieceBytes, x.MaxRequestBytes() - 64),
                 limits.StalePiece, limits.MostTransfers),
      clipboard_(x.Atom("CLIPBOARD")) {
  limits_.PieceBytes = std::min(limits.PieceBytes, x.MaxRequestBytes() - 64);
}

bool TClipboardKeeper::TakeOwnership() {
  if (!pictures_.WaitForPng()) return false;
  const xcb_window_t window = x_.Window();
  ownedSince_ = x_.ServerTime();
  xcb_set_selection_owner(x_.Get(), window, clipboard_, ownedSince_);
  return StillOwner();
}

bool TClipboardKeeper::StillOwner() {
  TXcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
      x_.Get(), xcb_get_selection_owner(x_.Get(), clipboard_), nullptr));
  return owner && owner->owner == x_.Window();
}

void TClipboardKeeper::HandOffToManager() {
  const xcb_atom_t manager = x_.Atom("CLIPBOARD_MANAGER");
  TXcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
      x_.Get(), xcb_get_selection_owner(x_.Get(), manager), nullptr));
  if (!owner || owner->owner == XCB_NONE) return;
  xcb_convert_selection(x_.Get(), x_.Window(), manager, x_.Atom("SAVE_TARGETS"),
                        x_.Atom(SaveTargetsProperty), ownedSince_);
  xcb_flush(x_.Get());
  handOffAsked_ = true;
}

void TClipboardKeeper::Run() {
  while (!Finished()) {
    TXcbEvent event = x_.WaitForEvent(LoopWakeMs);
    if (x_.Broken()) return;
    if (event) HandleEvent(*event);
    transfers_.DropExpired();
    xcb_flush(x_.Get());
  }
}

bool TClipboardKeeper::Finished() const { return done_ && transfers_.Empty(); }

void TClipboardKeeper::Done() {
  if (done_) return;
  done_ = true;
  transfers_.SetDeadline(TIncrTransfers::TClock::now() + limits_.AfterLoss);
}

void TClipboardKeeper::HandleEvent(const xcb_generic_event_t& event) {
  if (EventType(event) == 0) {  // an error: a requestor window that went away ends its transfers
    const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
    if (error.error_code == XCB_WINDOW) transfers_.DropRequestor(error.resource_id);
    return;
  }
  // Another client's SendEvent: a selection owner answers a requestor with
  // one, so only a SelectionNotify may be one.
  if (Synthetic(event) && EventType(event) != XCB_SELECTION_NOTIFY) return;
  switch (EventType(event)) {
    case XCB_SELECTION_REQUEST:
      HandleRequest(reinterpret_cast<const xcb_selection_request_event_t&>(event));
      break;
    case XCB_SELECTION_CLEAR:
      HandleClear(reinterpret_cast<const xcb_selection_clear_event_t&>(event));
      break;
    case XCB_SELECTION_NOTIFY:
      HandleNotify(reinterpret_cast<const xcb_selection_notify_event_t&>(event));
      break;
    case XCB_PROPERTY_NOTIFY: {
      const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (notify.state == XCB_PROPERTY_DELETE) transfers_.PropertyDeleted(notify.window, notify.atom);
      break;
    }
    default:
      break;
  }
}

void TClipboardKeeper::HandleClear(const xcb_selection_clear_event_t& clear) {
  // The server says so, and says so again when asked.
  if (clear.selection == clipboard_ && !StillOwner()) Done();
}

void TClipboardKeeper::HandleNotify(const xcb_selection_notify_event_t& notify) {
  // Only the answer to the hand-off asked for, and a confirmation (a
  // refusal names no property): the manager copied the picture.
  if (!handOffAsked_ || notify.requestor != x_.Window() ||
      notify.selection != x_.Atom("CLIPBOARD_MANAGER") ||
      notify.target != x_.Atom("SAVE_TARGETS") || notify.time != ownedSince_) {
    return;
  }
  handOffAsked_ = false;
  if (notify.property != x_.Atom(SaveTargetsProperty)) return;
  // A manager still there, asked of the server.
  TXcbReply<xcb_get_selection_owner_reply_t> manager(xcb_get_selection_owner_reply(
      x_.Get(), xcb_get_selection_owner(x_.Get(), notify.selection), nullptr));
  if (manager && manager->owner != XCB_NONE) Done();
}

void TClipboardKeeper::HandleRequest(const xcb_selection_request_event_t& request) {
  // Obsolete requestors name no property: the target is the property then.
  const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
  bool converted = false;
  const bool forUs = request.selection == clipboard_ && request.owner == x_.Window() &&
                     (request.time == XCB_CURRENT_TIME || request.time >= ownedSince_);
  if (forUs && !done_) {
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

const TGrowingFile* TClipboardKeeper::FileFor(xcb_atom_t target) const {
  if (target == x_.Atom(PngMimeType)) return &pictures_.Png();
  if (target == x_.Atom(BmpMimeType)) return &pictures_.Bmp();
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
  const TGrowingFile* file = FileFor(target);
  if (!file) return false;
  const TGrowingFile::TState state = file->State();
  if (state.Failed) return false;  // a picture the encoder refuses is a refused conversion
  if (state.Size <= limits_.PieceBytes) {
    file->CopyOut(0, state.Size, small_);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, target, 8,
                        std::uint32_t(small_.size()), small_.data());
    return true;
  }
  // Large: pieces as the requestor takes them.
  if (transfers_.Full()) return false;
  transfers_.Start(requestor, property, target, *file);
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
  // Each target once, each property once and never the list's own: one
  // request cannot make us write without bound (a few targets are all
  // there is), nor write one answer over another.
  std::set<xcb_atom_t> targets, properties{property};
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const xcb_atom_t target = pairs[i], into = pairs[i + 1];
    const bool allowed = target != x_.Atom("MULTIPLE") && into != XCB_NONE &&
                         !properties.contains(into) && targets.insert(target).second;
    if (allowed && Convert(requestor, target, into)) {
      properties.insert(into);
    } else {
      pairs[i + 1] = XCB_NONE;
    }
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, x_.Atom("ATOM_PAIR"), 32,
                      std::uint32_t(pairs.size()), pairs.data());
  return true;
}
