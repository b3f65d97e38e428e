#pragma once
// Stacking requests that a window manager honours whoever asks.

#include <QWidget>

// Raises `window` to the top of its layer through _NET_RESTACK_WINDOW, as a
// pager asks (window managers refuse plain raise requests of a window the
// user did not just click, the magnifier over the clicked frozen desktop).
void RaiseThroughWindowManager(QWidget& window);

// Marks `window` as a transient of `owner` (WM_TRANSIENT_FOR) at once, also
// when it is already on the screen (Qt writes the property only when it maps
// a window).
void SetTransientFor(QWidget& window, QWidget& owner);
