# Shared helpers of the native program's end-to-end scenarios: an Xvfb of the
# scenario's own with openbox, the program's settings, XDG and runtime folders
# under the scenario's output folder, `framlet` started and awaited,
# screenshots and the clipboard. Every wait is bounded.
# Needs: FRAMLET (the program), E2E_OUT (output folder); optional
# FRAMLET_ENCODE (framlet-encode, for the expected files).

set -euo pipefail

CONVERT=/usr/bin/convert  # ImageMagick; `convert` alone may be another tool
E2E_WINDOW_CLASS='^framlet$'  # the program's windows, for xdotool
source "$(dirname "${BASH_SOURCE[0]}")/../support/scenario.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/settings_section.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/program_files.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/sound_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/density_checks.sh"

# A scenario's start: an empty output folder with the user's folders of its
# own (home, settings, runtime, pictures), its X server of the screen size
# $1 (default 1920x1080x24) and openbox unless $2 is `bare`.
e2e_begin() {
  rm -rf "$E2E_OUT"
  mkdir -p "$E2E_OUT"
  export HOME=$E2E_OUT/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$E2E_OUT/runtime
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$HOME/Pictures"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  # No sound server of the desktop reaches the scenario; German texts only
  # where a scenario asks for them.
  export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/no-sound-server LANG=${E2E_LANG:-C.UTF-8}
  unset LC_ALL LC_TIME LC_MESSAGES
  export QT_QPA_PLATFORM=xcb
  e2e_start_xvfb "${1:-1920x1080x24}"
  [ "${2:-}" = bare ] || e2e_start_window_manager
}

# Sets the root window to a colour (`xc:black`) or an image of the screen's
# size; the picture is kept as $E2E_OUT/root.png.
e2e_set_root() {
  $CONVERT -size "$(e2e_screen_size)" "$1" "$E2E_OUT/root.png"
  $CONVERT "$E2E_OUT/root.png" "$E2E_OUT/root.ppm"
  # display returns non-zero after setting the root window; the screenshot
  # tells whether it worked.
  timeout 20 display -window root "$E2E_OUT/root.ppm" || true
}

# Starts the program with its output on a pipe that a command substitution
# would read, as a shell script calling it would; sets FRAMLET_PID. The
# pipe's reader records when the pipe closed ($E2E_OUT/framlet.closed).
e2e_start_framlet() {
  rm -f "$E2E_OUT/framlet.closed"
  { timeout 120 "$FRAMLET" "$@" 2>&1 | { cat >"$E2E_OUT/framlet.log"; date +%s.%N >"$E2E_OUT/framlet.closed"; }; } &
  FRAMLET_PID=$!
  E2E_PIDS+=("$FRAMLET_PID")
}

# Left, top, width and height of window $1 on the screen (without its frame).
e2e_window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                           /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# Prints the id of the program's visible popup menu window whose top is at
# height $1, where it was opened (the window type would not tell a submenu
# from it); waits up to $2 seconds.
e2e_menu_window() {
  local top=$1 deadline=$((SECONDS + $2)) id
  while :; do
    for id in $(xdotool search --onlyvisible --classname '^framlet$' 2>/dev/null); do
      if [ "$(xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left Y/ {print $4}')" = "$top" ]; then
        echo "$id"
        return 0
      fi
    done
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# Opens the popup menu with a right click at ($1, $2), where it must fit
# below the point; sets E2E_MENU (its window) and E2E_MENU_TOP.
e2e_open_menu() {
  timeout 10 xdotool mousemove "$1" "$2" click 3
  E2E_MENU_TOP=$2
  E2E_MENU=$(e2e_menu_window "$2" 10) || e2e_fail "the popup menu did not open at ($1, $2)"
  sleep 0.3  # painted
}

# Waits up to 10 seconds for the menu opened last to close; fails with $1.
e2e_wait_for_menu_closed() {
  local deadline=$((SECONDS + 10))
  while e2e_menu_window "$E2E_MENU_TOP" 0 >/dev/null; do
    [ $SECONDS -lt $deadline ] || e2e_fail "$1"
    sleep 0.2
  done
  sleep 0.3
}

# Chooses item number $1 of the open menu by the keys (separators are
# skipped) and waits until the menu has closed.
e2e_choose_menu_item() {
  local keys=()
  for _ in $(seq 1 "$1"); do keys+=(Down); done
  timeout 20 xdotool key --delay 60 "${keys[@]}" Return
  e2e_wait_for_menu_closed "the popup menu stayed open after item $1 was chosen"
}

# Drags with the left button from ($1, $2) to ($3, $4), both corners inside
# the region, through a point between.
e2e_drag() {
  timeout 10 xdotool mousemove "$1" "$2" mousedown 1 mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)) \
    mousemove "$3" "$4"
  sleep 0.3
  timeout 10 xdotool mouseup 1
}

# Prints the id of the first visible dialog window captioned $1 (a message
# box: the frozen desktop may have the same caption); waits up to $2 seconds.
e2e_wait_for_message_box() {
  local caption=$1 deadline=$((SECONDS + $2)) id
  while :; do
    for id in $(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null); do
      if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
        echo "$id"
        return 0
      fi
    done
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# The text of message box window $1, its lines as they stand: Ctrl+C in a
# message box puts its caption, text and buttons on the clipboard, between
# dashed lines. Waits up to 10 seconds for the copy.
e2e_message_box_text() {
  local box=$1 deadline=$((SECONDS + 10)) copied
  while :; do
    timeout 10 xdotool windowactivate --sync "$box" 2>/dev/null || true
    timeout 10 xdotool key --window "$box" ctrl+c 2>/dev/null || timeout 10 xdotool key ctrl+c
    copied=$(timeout 10 xclip -selection clipboard -t UTF8_STRING -o 2>/dev/null || true)
    if [ "$(grep -c '^--------------------*$' <<<"$copied")" -ge 4 ]; then
      awk '/^--------------------*$/ { part++; next } part == 2' <<<"$copied"
      return 0
    fi
    [ $SECONDS -lt $deadline ] || e2e_fail "message box $box gave no text to the clipboard"
    sleep 0.3
  done
}

# Confirms message box window $1 with Return and waits up to 10 seconds
# for it to go.
e2e_confirm_message_box() {
  local box=$1 deadline=$((SECONDS + 10))
  timeout 10 xdotool windowactivate --sync "$box" key Return 2>/dev/null || timeout 10 xdotool key Return
  while xwininfo -id "$box" 2>/dev/null | grep -q 'IsViewable'; do
    [ $SECONDS -lt $deadline ] || e2e_fail "message box $box stayed open after Return"
    sleep 0.2
  done
}

# The clipboard's content in target $1 (image/png, TARGETS, ...) into file $2.
e2e_paste() {
  timeout 20 xclip -selection clipboard -t "$1" -o >"$2"
}

# Processes of program $1 (a path, or a bare program name) on this
# scenario's display. By the executable, not the command line: the
# clipboard keeper's path starts with the program's.
e2e_processes_on_display() {
  local wanted=$1 entry pid exe
  [[ $wanted == */* ]] && wanted=$(readlink -f "$wanted")
  for entry in /proc/[0-9]*; do
    exe=$(readlink "$entry/exe" 2>/dev/null) || continue
    if [[ $wanted == */* ]]; then
      [ "$exe" = "$wanted" ] || continue
    else
      [ "${exe##*/}" = "$wanted" ] || continue
    fi
    pid=${entry#/proc/}
    tr '\0' '\n' <"$entry/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$pid"
  done
  return 0
}

# The help's start page in language $1 as the build makes it for Linux from
# the help's sources (help/HelpPageFilter.cmake), for a page to be compared
# with; prints its path.
e2e_expected_help_page() {
  local sources
  sources=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../help" && pwd)
  cmake -DSYSTEM=linux -DOUTPUT_DIR="$E2E_OUT/expected-help/$1" -P "$sources/HelpPageFilter.cmake" \
    "$sources/$1/index.html" >/dev/null || e2e_fail "the help's $1 start page could not be made"
  echo "$E2E_OUT/expected-help/$1/index.html"
}
