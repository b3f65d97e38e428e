#pragma once
// Atoms by name on Qt's X connection, for the requests Qt does not make.

#include <xcb/xcb.h>

// The atom of `name`, made if the server has none yet; XCB_ATOM_NONE when
// the server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);
