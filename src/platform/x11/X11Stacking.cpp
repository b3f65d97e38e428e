#include "platform/x11/X11Stacking.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include "platform/x11/X11Atoms.h"

void RaiseThroughWindowManager(QWidget& window) {
  window.raise();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !window.isVisible() || !window.windowHandle()) return;
  xcb_connection_t* connection = x11->connection();
  static const xcb_atom_t restack = InternAtom(connection, "_NET_RESTACK_WINDOW");
  if (restack == XCB_ATOM_NONE) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = xcb_window_t(window.windowHandle()->winId());
  message.type = restack;
  message.data.data32[0] = 2;  // source: a pager, which is always obeyed
  message.data.data32[1] = XCB_NONE;  // no sibling: the top of the layer
  message.data.data32[2] = XCB_STACK_MODE_ABOVE;
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

void SetTransientFor(QWidget& window, QWidget& owner) {
  QWindow* handle = window.windowHandle();
  QWindow* ownerHandle = owner.windowHandle();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!handle || !ownerHandle || !x11) return;
  handle->setTransientParent(ownerHandle);
  // The window's own id: Qt may have made a new native window for it.
  const xcb_window_t ownerId = xcb_window_t(ownerHandle->winId());
  xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(handle->winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
  xcb_flush(x11->connection());
}
