#!/usr/bin/env bash
# The Win32 window peer reports what the form library relies on: client
# coordinates, the shift state of presses and releases, key presses and the
# characters that follow them (none after a shortcut), the wheel, the close
# button, and a popup menu's highlights, submenu refresh and choice.
# Usage: window_peer.sh FRAMLET_EXE OUTPUT_FOLDER (the probe sits beside the
# scenario's tools in E2E_TOOLS_DIR)
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin 800x600x24
log=$E2E_OUT/probe.log
timeout 120 wine "$E2E_TOOLS_DIR/PeerProbe.exe" >"$log" 2>&1 &
E2E_PIDS+=($!)
probe=$!
window=$(e2e_wait_for_window '^PeerProbe$' 60) || e2e_fail "the probe window did not appear"
e2e_expect_line "$log" "ready client 300x200 at 103,122"
# Shown, it is the active window: its keys need no click.

# Client (10, 20) is screen (113, 142).
xdotool mousemove 113 142 click 1
e2e_expect_line "$log" "down left Left 10 20"
e2e_expect_line "$log" "up left - 10 20"
xdotool keydown shift click 1 keyup shift
e2e_expect_line "$log" "down left Shift+Left 10 20"
e2e_expect_line "$log" "up left Shift 10 20"

xdotool type a
e2e_expect_line "$log" "keydown 65 -"
e2e_expect_line "$log" "char 97"
xdotool key shift+x  # the probe's shortcut: no character may follow
e2e_expect_line "$log" "keydown 88 Shift"
xdotool click 4
e2e_expect_line "$log" "wheel - 120"
if e2e_has_line "$log" "char 88" || e2e_has_line "$log" "char 120"; then
  e2e_fail "a character followed the shortcut key"
fi

# Right click opens the menu at the click point: One, a separator, Sub.
xdotool mousemove 150 180 click 3
e2e_expect_line "$log" "up right - 47 58"
sleep 0.5
xdotool key Down
e2e_expect_line "$log" "highlight 1"
xdotool key Down Right
e2e_expect_line "$log" "highlight 3"
e2e_expect_line "$log" "submenu 3"
e2e_expect_line "$log" "highlight 4"
xdotool key Down
e2e_expect_line "$log" "highlight 5"
e2e_screenshot "$E2E_OUT/menu.png"
xdotool key Return
e2e_expect_line "$log" "choose 5"
e2e_expect_line "$log" "menu closed"

# The close button at the right end of the title bar asks the form.
width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
read -r close_x close_y < <(e2e_title_bar_point "$window" $((width - 11)))
xdotool mousemove "$close_x" "$close_y" click 1
e2e_expect_line "$log" "close"

xdotool key Escape
e2e_expect_line "$log" "ended" 20
wait "$probe" || e2e_fail "the probe ended with an error"
echo "window peer: ok"
