#pragma once
// Windows, painting, input, popup menus, hints, timers and the event loop.
// The form library (src/ui) owns the logic; a backend only makes the native
// windows do what a peer is told and reports the user's input back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/Types.h"
#include "platform/Input.h"

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

enum class TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };

// bsNone: no frame and no caption; bsSingle: a fixed frame with a caption.
enum class TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };

struct TBorderIcons {
  bool biSystemMenu = true;  // the close button comes with the system menu
  bool biMinimize = true;
  bool biMaximize = true;
  friend bool operator==(const TBorderIcons&, const TBorderIcons&) = default;
};

struct TFontDesc {
  std::string Name = "MS Sans Serif";
  int Height = 13;  // pixels, the character cell without internal leading
  friend bool operator==(const TFontDesc&, const TFontDesc&) = default;
};

// Where a painting peer draws: the window's client area, client coordinates.
class IWindowCanvas {
 public:
  virtual ~IWindowCanvas() = default;
  // The pixels of `source` inside `sourceRect`, unscaled, with their top-left
  // corner at (x, y).
  virtual void DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect) = 0;
  virtual void FillRect(const TRect& rect, TColor color) = 0;
  // One line of text with its top-left corner at (x, y), transparent
  // background, clipped to `clip`.
  virtual void PaintText(int x, int y, const std::string& text, const TFontDesc& font, TColor color,
                         const TRect& clip) = 0;
};

// The input and requests a peer reports to its form, on the event-loop
// thread. Coordinates are client coordinates unless named screen. The shift
// state holds the modifier keys and the buttons held during the event: a
// press includes its own button, a release no longer does; the second press
// of a double click carries ssDouble. While a button is held, the window that
// got the press receives the moves and the release, also outside it.
class IWindowEvents {
 public:
  virtual ~IWindowEvents() = default;
  // Paint everything inside `dirty`.
  virtual void PeerPaint(IWindowCanvas& canvas, const TRect& dirty) = 0;
  virtual void PeerMouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
  virtual void PeerMouseMove(TShiftState shift, int x, int y) = 0;
  virtual void PeerMouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
  virtual void PeerMouseWheel(TShiftState shift, int wheelDelta, TPoint screen) = 0;
  virtual void PeerMouseLeave() = 0;
  // A key went down. True when a menu shortcut took it: then no character
  // follows for that key press.
  virtual bool PeerKeyDown(TKey key, TShiftState shift) = 0;
  virtual void PeerKeyUp(TKey key, TShiftState shift) = 0;
  // The character of a key press (UTF-16 unit: 27 for Esc, '+', 'x', ...).
  virtual void PeerKeyPress(char16_t character) = 0;
  // The user asked to close the window (close button, system menu, Alt+F4).
  // The form decides; the peer does nothing by itself.
  virtual void PeerCloseRequest() = 0;
  // The user moved the window (by its title bar); `bounds` is the new outer
  // rectangle in screen coordinates.
  virtual void PeerMoved(const TRect& bounds) = 0;
};

// One item of a popup menu as a backend shows it. The form library builds the
// items (accelerator letters, shortcut texts) and keeps their meaning.
struct TMenuEntry {
  int Id = 0;                 // given back by the callbacks
  std::string Caption;        // "&" marks the accelerator letter; "-" is a separator line
  std::string ShortCutText;   // "F1", "Esc", "X", shown right-aligned; may be empty
  bool Enabled = true;
  bool Checked = false;
  bool RadioItem = false;     // a checked radio item shows a dot instead of a check mark
  const TBitmap* Picture = nullptr;  // small picture beside the caption; null for none
  std::vector<TMenuEntry> Items;     // a submenu when not empty (hidden items are left out)
};

enum class TPopupAlignment : std::uint8_t { paLeft, paCenter, paRight };

struct TPopupMenuCallbacks {
  // The menu stands on the screen at these bounds (screen coordinates, frame
  // included), as the platform laid it out; reported before the first
  // highlight. Optional: a platform may not know them.
  std::function<void(const TRect& bounds)> OnShown;
  // Where each item of the menu itself (not of its submenus) stands on the
  // screen, by id, as the platform laid them out; reported with OnShown.
  // Optional: a platform may not know them.
  std::function<void(int id, const TRect& bounds)> OnItemShown;
  // The highlighted item changed (WM_MENUSELECT); -1 when nothing is
  // highlighted or the menu closes.
  std::function<void(int id)> OnHighlight;
  // A submenu is about to open; returns its items refreshed (its handlers may
  // have changed check marks).
  std::function<std::vector<TMenuEntry>(int id)> OnSubmenuOpen;
  // The user chose an item; called after the menu has closed. Not called when
  // the menu is cancelled.
  std::function<void(int id)> OnChoose;
};

class IWindowPeer {
 public:
  virtual ~IWindowPeer() = default;

  // The outer rectangle (frame included) in screen coordinates.
  virtual void SetBounds(const TRect& bounds) = 0;
  virtual TRect Bounds() const = 0;
  // Sets the outer size so that the client area gets this size.
  virtual void SetClientSize(int width, int height) = 0;
  virtual TSize ClientSize() const = 0;
  // Screen coordinates of the client area's top-left corner.
  virtual TPoint ClientOrigin() const = 0;

  // Changes the frame. The client area keeps its size; the outer rectangle
  // keeps its top-left corner and grows or shrinks to fit the new frame.
  virtual void SetBorder(TFormBorderStyle style, const TBorderIcons& icons) = 0;
  virtual void SetFormStyle(TFormStyle style) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // The window's icon by the name of an icon resource of the program; the
  // program's main icon when never set.
  virtual void SetIconResource(const std::string& name) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
  virtual bool Minimized() const = 0;
  // The cursor shown while the mouse is over the client area (the form
  // library picks it per control; the application-wide cursor wins).
  virtual void SetCursor(TCursor cursor) = 0;
  virtual void BringToFront() = 0;
  // The window stays above `owner` (null: no owner), as a tool window
  // floats above the window it works on, also when the user clicks the owner
  // and a window manager raises it. Set before the window is first shown.
  virtual void SetOwner(IWindowPeer* owner) = 0;
  // Gives the window the keyboard focus (and activates it).
  virtual void SetFocus() = 0;

  // Marks part of the client area for painting; PeerPaint follows when
  // messages are processed, or at once by Update.
  virtual void Invalidate(const TRect& clientRect) = 0;
  virtual void Update() = 0;

  // Shows a popup menu owned by this window with its point of alignment at
  // `screen` (paCenter: centred horizontally on it). May return before the
  // user has chosen; the callbacks report what happens. A backend drops the
  // callbacks of a menu whose window is destroyed. Pictures are valid while
  // the menu is shown.
  virtual void ShowPopupMenu(const std::vector<TMenuEntry>& items, TPoint screen,
                             TPopupAlignment alignment, TPopupMenuCallbacks callbacks) = 0;
};

// Application-wide events.
class IApplicationEvents {
 public:
  virtual ~IApplicationEvents() = default;
  // The application became the active one (one of its windows was activated
  // while none was).
  virtual void PeerApplicationActivate() = 0;
  virtual void PeerApplicationDeactivate() = 0;
};

using TTimerId = int;

class IWindowSystem {
 public:
  virtual ~IWindowSystem() = default;

  // A new, hidden window reporting to `events`, which outlives the peer.
  virtual std::unique_ptr<IWindowPeer> CreateWindowPeer(IWindowEvents& events) = 0;
  // null to stop reporting.
  virtual void SetApplicationEvents(IApplicationEvents* events) = 0;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  // The cursor shown over every window of the program, at once (not only at
  // the next mouse move); crDefault lets each window show its own.
  virtual void SetApplicationCursor(TCursor cursor) = 0;

  // The size of one line of text in `font`.
  virtual TSize TextExtent(const TFontDesc& font, const std::string& text) = 0;
  // The screen's density in dots per inch: 96 at 100 %, 144 at 150 %, 192
  // at 200 %. Texts, pictures and marks are drawn for it; the frozen desktop
  // and the magnifier's zoom stay one screen pixel per pixel whatever it is.
  virtual int PixelsPerInch() const = 0;
  // The hint window: a small frame with `text` (lines split at carriage
  // returns) whose top-left corner is at `screen`. Showing again replaces it.
  virtual void ShowHintWindow(const std::string& text, TPoint screen) = 0;
  virtual void HideHintWindow() = 0;

  // A repeating timer of the event loop; the callback runs on the loop's
  // thread, first after `intervalMs` (at least the system's minimum of
  // 10 ms). The id is never 0; killing an unknown id does nothing.
  virtual TTimerId SetTimer(unsigned intervalMs, std::function<void()> onTimer) = 0;
  virtual void KillTimer(TTimerId id) = 0;

  // Handles input, paints and due timers until Terminate has been processed.
  // Returns at once when it was processed before.
  virtual void Run() = 0;
  // Handles what is pending now (input, paints, due timers), then returns.
  virtual void ProcessMessages() = 0;
  // ProcessMessages over and over, at least once, until `ms` have passed.
  virtual void ProcessMessagesFor(unsigned ms) = 0;
  // Starts every job on a worker thread of its own, runs `meanwhile` on the
  // loop's thread, then waits until every job has ended, handling only the
  // paints of the program's windows meanwhile (no input, no timers), so
  // nothing of the program runs beside the jobs. Jobs touch no window and
  // catch what they raise; when `meanwhile` raises, the jobs are still
  // waited for before its exception passes on.
  virtual void RunBesideLoop(const std::vector<std::function<void()>>& jobs,
                             const std::function<void()>& meanwhile) = 0;
  // Asks the loop to end (a quit message); Terminated() becomes true when
  // the request has been processed by Run or ProcessMessages.
  virtual void Terminate() = 0;
  virtual bool Terminated() const = 0;
};
