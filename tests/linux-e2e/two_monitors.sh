#!/usr/bin/env bash
# Two monitors side by side on one X screen, a 1280 x 1024 one left of the
# 1920 x 1080 primary: the frozen desktop is one window over both, equal to
# the root picture pixel for pixel (the strip below the smaller monitor, on
# no monitor, included), and a region dragged across the border between
# them reaches every target with the root picture's pixels of that region.
# Under openbox on purpose: it gives a full-screen window one monitor, and
# the frozen desktop must not be one of those.
# Usage: two_monitors.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
FRAMLET_ENCODE=$2
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

# The monitors are RandR 1.5 monitors over the screen, in place before the
# window manager starts so that it reads them as users' desktops have them.
# A client stays connected meanwhile (it has printed the root's name once
# it is): when the last one leaves, Xvfb resets and forgets them.
e2e_begin 3200x1080x24 bare
timeout 120 xprop -root -spy WM_NAME >"$E2E_OUT/holder.log" 2>&1 &
holder=$!
E2E_PIDS+=("$holder")
for i in $(seq 1 100); do
  [ -s "$E2E_OUT/holder.log" ] && break
  sleep 0.1
done
timeout 10 xrandr --setmonitor left 1280/338x1024/270+0+0 none
timeout 10 xrandr --setmonitor '*right' 1920/508x1080/286+1280+0 screen >/dev/null
monitors=$(timeout 10 xrandr --listactivemonitors | tail -n +2 | awk '{print $3}' | sort | tr '\n' ' ')
[ "$monitors" = "1280/338x1024/270+0+0 1920/508x1080/286+1280+0 " ] ||
  e2e_fail "RandR has other monitors than the two set: $monitors"
# The window manager knows monitors by Xinerama, which the server derives
# from them.
heads=$(timeout 10 xdpyinfo -ext XINERAMA | sed -n 's/^ *head #[0-9]*: *//p' | sort | tr '\n' ' ')
[ "$heads" = "1280x1024 @ 0,0 1920x1080 @ 1280,0 " ] ||
  e2e_fail "Xinerama has other heads than the two monitors: $heads"
e2e_start_window_manager
kill "$holder"

pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
# A picture over the whole screen, so that a frozen desktop shifted or
# cut at the border shows; 8 bits a channel, as the screen has them.
$CONVERT -size 3200x1080 -seed 5 plasma:fractal -blur 0x3 -depth 8 "$E2E_OUT/wall.png"
e2e_set_root "$E2E_OUT/wall.png"
timeout 10 xdotool mousemove 2900 900
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"
difference=$(e2e_pixel_difference "$E2E_OUT/root.png" "$E2E_OUT/desktop.png")
[ "$difference" = 0 ] || e2e_fail "the desktop differs from the root picture in $difference pixels"

e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear over both monitors"
e2e_wait_for_screen "$E2E_OUT/root.png" 30 "$E2E_OUT/frozen.png" ||
  e2e_fail "the frozen desktop does not equal the root picture over both monitors"
# From (1150, 340) to (1460, 575), both corners included: 311 x 236 pixels,
# 130 columns on the left monitor, 181 on the primary.
e2e_drag 1150 340 1460 575
e2e_wait_for_framlet_exit 60

e2e_expect_grab_files "$E2E_OUT/root.png" 311x236+1150+340 "$pictures"
echo "two monitors: ok"
