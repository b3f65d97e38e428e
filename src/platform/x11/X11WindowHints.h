#pragma once
// Window manager hints Qt 6 writes differently or not at all: the window
// type of a popup menu and the frame of a window with only a close button.

#include <QWidget>

// Marks `menu` as a popup menu (_NET_WM_WINDOW_TYPE_POPUP_MENU), as
// compositors and accessibility tools read it: Qt 6 leaves its menus of the
// normal type. Called before the menu is mapped; being override-redirect it
// is framed by no window manager whatever its type.
void MarkAsPopupMenu(QWidget& menu);

// Asks the window manager for a fixed-size window with a title bar, a border
// and only the close button: the Motif hints allow moving and closing only
// (Qt's always allow resizing), and the window is a toolbar-type helper
// window before the normal type, for the window managers that take the
// buttons from the type alone (openbox gives every normal window minimise
// and maximise whatever the Motif hints say). Written on the shown window:
// Qt may make a new native window when it maps one, and window managers
// read both properties again when they change.
void MarkAsCloseOnlyWindow(QWidget& window);
