#include "platform/linux/X11WindowHints.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/linux/X11Atoms.h"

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
                    std::initializer_list<const char*> typeNames) {
  std::vector<xcb_atom_t> types;
  for (const char* name : typeNames) types.push_back(InternAtom(connection, name));
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                      InternAtom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                      std::uint32_t(types.size()), types.data());
}

}  // namespace

void MarkAsPopupMenu(QWidget& menu) {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = XCB_NONE;
  if (!NativeWindow(menu, connection, window)) return;
  SetWindowTypes(connection, window, {"_NET_WM_WINDOW_TYPE_POPUP_MENU"});
  xcb_flush(connection);
}

void MarkAsCloseOnlyWindow(QWidget& window) {
  xcb_connection_t* connection = nullptr;
  xcb_window_t id = XCB_NONE;
  if (!NativeWindow(window, connection, id)) return;
  SetWindowTypes(connection, id, {"_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_NORMAL"});
  // flags, functions, decorations, input mode, status
  const std::array<std::uint32_t, 5> motif{kMwmHintsFunctions | kMwmHintsDecorations,
                                           kMwmFuncMove | kMwmFuncClose,
                                           kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu, 0, 0};
  const xcb_atom_t motifAtom = InternAtom(connection, "_MOTIF_WM_HINTS");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifAtom, motifAtom, 32,
                      std::uint32_t(motif.size()), motif.data());
  xcb_flush(connection);
}
