#include "platform/x11/X11WindowHints.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/x11/X11Atoms.h"

namespace {

// The Motif hints' fields and bits (MwmUtil.h).
constexpr std::uint32_t kMwmHintsFunctions = 1u << 0;
constexpr std::uint32_t kMwmHintsDecorations = 1u << 1;
constexpr std::uint32_t kMwmFuncMove = 1u << 2;
constexpr std::uint32_t kMwmFuncClose = 1u << 5;
constexpr std::uint32_t kMwmDecorBorder = 1u << 1;
constexpr std::uint32_t kMwmDecorTitle = 1u << 3;
constexpr std::uint32_t kMwmDecorMenu = 1u << 4;

// The window's X connection and id, when it has a native window on X11.
bool NativeWindow(QWidget& widget, xcb_connection_t*& connection, xcb_window_t& id) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  QWindow* handle = widget.windowHandle();
  if (!x11 || !handle) return false;
  connection = x11->connection();
  id = xcb_window_t(handle->winId());
  return true;
}

void SetWindowTypes(xcb_connection_t* connection, xcb_window_t window,
                    std::initializer_list<xcb_atom_t> types) {
  // Interned once: the program has one connection to its display.
  static const xcb_atom_t property = InternAtom(connection, "_NET_WM_WINDOW_TYPE");
  const std::vector<xcb_atom_t> values(types);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                      std::uint32_t(values.size()), values.data());
}

}  // namespace

void MarkAsPopupMenu(QWidget& menu) {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = XCB_NONE;
  if (!NativeWindow(menu, connection, window)) return;
  static const xcb_atom_t popupMenu = InternAtom(connection, "_NET_WM_WINDOW_TYPE_POPUP_MENU");
  SetWindowTypes(connection, window, {popupMenu});
  xcb_flush(connection);
}

void MarkAsCloseOnlyWindow(QWidget& window) {
  xcb_connection_t* connection = nullptr;
  xcb_window_t id = XCB_NONE;
  if (!NativeWindow(window, connection, id)) return;
  static const xcb_atom_t toolbar = InternAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR");
  static const xcb_atom_t normal = InternAtom(connection, "_NET_WM_WINDOW_TYPE_NORMAL");
  SetWindowTypes(connection, id, {toolbar, normal});
  // flags, functions, decorations, input mode, status
  const std::array<std::uint32_t, 5> motif{kMwmHintsFunctions | kMwmHintsDecorations,
                                           kMwmFuncMove | kMwmFuncClose,
                                           kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu, 0, 0};
  static const xcb_atom_t motifAtom = InternAtom(connection, "_MOTIF_WM_HINTS");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifAtom, motifAtom, 32,
                      std::uint32_t(motif.size()), motif.data());
  xcb_flush(connection);
}
