#include "platform/x11/clipboard/SelectionReader.h"

#include <cstring>

namespace {

struct TProperty {
  xcb_atom_t Type = XCB_NONE;
  std::vector<std::uint8_t> Bytes;
};

// Reads and deletes the whole property (deleting it is what asks an INCR
// owner for the next piece).
std::optional<TProperty> TakeProperty(TSelectionConnection& x, xcb_window_t window, xcb_atom_t property) {
  TXcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x.Get(),
      xcb_get_property(x.Get(), 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
      nullptr));
  if (!reply) return std::nullopt;
  TProperty result;
  result.Type = reply->type;
  const auto* value = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
  result.Bytes.assign(value, value + xcb_get_property_value_length(reply.get()));
  return result;
}

// Waits for an event that `accept` takes; others are kept for the caller's
// loop. False on time-out.
template <typename TAccept>
bool WaitFor(TSelectionConnection& x, int timeoutMs, TAccept accept) {
  std::vector<TXcbEvent> other;
  bool found = false;
  while (TXcbEvent event = x.WaitForEvent(timeoutMs)) {
    if (accept(event)) {
      found = true;
      break;
    }
    other.push_back(std::move(event));
  }
  for (TXcbEvent& event : other) x.PutBack(std::move(event));
  return found;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadSelection(TSelectionConnection& x, xcb_atom_t selection,
                                                       xcb_atom_t target, int timeoutMs) {
  const xcb_window_t window = x.Window();
  const xcb_atom_t property = x.Atom("_FRAMLET_SELECTION");
  const xcb_atom_t incr = x.Atom("INCR");
  xcb_delete_property(x.Get(), window, property);
  xcb_convert_selection(x.Get(), window, selection, target, property, XCB_CURRENT_TIME);
  xcb_flush(x.Get());

  bool converted = false;
  const bool answered = WaitFor(x, timeoutMs, [&](const TXcbEvent& event) {
    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
    if (notify->requestor != window || notify->selection != selection) return false;
    converted = notify->property != XCB_NONE;
    return true;
  });
  if (!answered || !converted) return std::nullopt;

  std::optional<TProperty> first = TakeProperty(x, window, property);
  xcb_flush(x.Get());
  if (!first) return std::nullopt;
  if (first->Type != incr) return std::move(first->Bytes);

  // INCR: each new value is one piece; an empty one ends the transfer.
  std::vector<std::uint8_t> data;
  for (;;) {
    const bool piece = WaitFor(x, timeoutMs, [&](const TXcbEvent& event) {
      if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      return notify->window == window && notify->atom == property &&
             notify->state == XCB_PROPERTY_NEW_VALUE;
    });
    if (!piece) return std::nullopt;
    std::optional<TProperty> next = TakeProperty(x, window, property);
    xcb_flush(x.Get());
    if (!next) return std::nullopt;
    // A notice of an older value finds no property: not a piece.
    if (next->Type == XCB_NONE) continue;
    if (next->Bytes.empty()) return data;
    data.insert(data.end(), next->Bytes.begin(), next->Bytes.end());
  }
}

std::vector<xcb_atom_t> ReadSelectionTargets(TSelectionConnection& x, xcb_atom_t selection,
                                             int timeoutMs) {
  std::optional<std::vector<std::uint8_t>> bytes =
      ReadSelection(x, selection, x.Atom("TARGETS"), timeoutMs);
  std::vector<xcb_atom_t> targets;
  if (!bytes) return targets;
  targets.resize(bytes->size() / sizeof(xcb_atom_t));
  if (!targets.empty()) std::memcpy(targets.data(), bytes->data(), targets.size() * sizeof(xcb_atom_t));
  return targets;
}
