#!/usr/bin/env bash
# Framlet.exe freezes the desktop: after it starts, the screen keeps showing
# the desktop as it was, pixel for pixel, although the window that was on it
# has gone; Esc ends the program and its window, and the settings are kept.
# Usage: frozen_desktop.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin 1920x1080x24
# No magnifier and no painted cursor: the screen must equal the desktop.
e2e_write_settings
e2e_set_root xc:black

# A colourful, asymmetric picture of odd size at an odd place, so a flip, a
# shift, a row-padding or a channel-order fault shows.
$CONVERT -size 641x401 -seed 7 plasma:fractal "$E2E_OUT/pattern.png"
e2e_show_image "$E2E_OUT/pattern.png" 101 53 framlet-pattern
pattern_pid=$E2E_LAST_PID
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
window=$(e2e_wait_for_main_window 60) || e2e_fail "the frozen desktop did not appear"
kill "$pattern_pid"
e2e_wait_for_screen "$E2E_OUT/desktop.png" 20 "$E2E_OUT/frozen.png" ||
  e2e_fail "the frozen desktop does not equal the desktop it froze"

timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
e2e_wait_for_screen "$E2E_OUT/root.png" 10 "$E2E_OUT/after-exit.png" ||
  e2e_fail "the window is still on the screen after Esc"
tr -d '\r' <"$E2E_SETTINGS" | grep -qx 'FirstRun=0' || e2e_fail "the settings file lost FirstRun=0"
echo "frozen desktop: ok"
