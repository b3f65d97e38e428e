#!/usr/bin/env bash
# Two monitors, the second left of the primary, so the virtual desktop starts
# at x = -1280: the frozen desktop covers both, pixel for pixel and in place,
# and a region dragged across the border between them is delivered with the
# desktop's pixels of that region.
# Usage: two_monitors.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

# On the bare X server, without a window manager: openbox gives a full-screen
# window one monitor (it has no _NET_WM_FULLSCREEN_MONITORS), so there the
# frozen desktop would cover the left monitor only. This is the scenario that
# shows the program works without a window manager.
e2e_begin two-monitors bare
pictures=$WINEPREFIX/drive_c/framlet-grabs
rm -rf "$pictures"
e2e_write_settings $'PictureFilePath=C:\\framlet-grabs\\\nSaveBmpFile=1\nSavePngFile=1\nTerminateAfterCopy=1'
$CONVERT -size 3200x1080 -seed 5 plasma:fractal "$E2E_OUT/wall.png"
e2e_set_root "$E2E_OUT/wall.png"
# A window over the border between the monitors (X's x = 1280).
$CONVERT -size 641x401 -seed 7 plasma:fractal -flop "$E2E_OUT/pattern.png"
e2e_show_image "$E2E_OUT/pattern.png" 1001 301 framlet-pattern
pattern_pid=$E2E_LAST_PID
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
window=$(e2e_wait_for_main_window 60) || e2e_fail "the frozen desktop did not appear over both monitors"
kill "$pattern_pid"
e2e_wait_for_screen "$E2E_OUT/desktop.png" 20 "$E2E_OUT/frozen.png" ||
  e2e_fail "the frozen desktop does not equal the desktop of both monitors"

# From X's (1200, 350) to (1400, 500), both corners included: 201 x 151
# pixels, left of the border on the second monitor, right of it on the
# primary (Windows' x from -80 to 120).
timeout 10 xdotool mousemove 1200 350 mousedown 1 mousemove 1300 420 mousemove 1400 500
sleep 0.3
e2e_screenshot "$E2E_OUT/rubber-band.png"
timeout 10 xdotool mouseup 1
e2e_wait_for_framlet_exit 60

$CONVERT "$E2E_OUT/desktop.png" -crop 201x151+1200+350 +repage "$E2E_OUT/expected.png"
for extension in bmp png; do
  [ -f "$pictures/0001.$extension" ] || e2e_fail "no 0001.$extension in the picture folder"
  size=$(identify -format '%wx%h' "$pictures/0001.$extension")
  [ "$size" = 201x151 ] || e2e_fail "0001.$extension is $size, not 201x151"
  difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/0001.$extension")
  [ "$difference" = 0 ] || e2e_fail "0001.$extension differs from the region in $difference pixels"
done
cp "$pictures"/0001.* "$E2E_OUT/"
echo "two monitors: ok"
