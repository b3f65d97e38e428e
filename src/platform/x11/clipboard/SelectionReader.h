#pragma once
// Reading a selection as another program's requestor would: a conversion
// request, then the property it answers with, in pieces (INCR) when large.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/x11/clipboard/SelectionConnection.h"

// The owner's data of `selection` in `target`; nothing when the selection
// has no owner, the owner refuses the target, or goes quiet for
// `timeoutMs` at any step.
std::optional<std::vector<std::uint8_t>> ReadSelection(TSelectionConnection& x, xcb_atom_t selection,
                                                       xcb_atom_t target, int timeoutMs);

// The owner's TARGETS list; empty when there is none.
std::vector<xcb_atom_t> ReadSelectionTargets(TSelectionConnection& x, xcb_atom_t selection,
                                             int timeoutMs);
