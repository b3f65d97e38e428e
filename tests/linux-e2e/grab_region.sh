#!/usr/bin/env bash
# A dragged region reaches every target: 0001.bmp, .gif, .jpg and .png in
# the picture folder with the bytes the project's encoders give for the same
# region (as Framlet.exe writes them), the frozen desktop shows the desktop
# exactly, and with TerminateAfterCopy the command returns at once.
# Usage: grab_region.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
FRAMLET_ENCODE=$2
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1920x1080x24
pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
# Smooth colours, as photos and desktops have, with the black desktop beside.
# Painted into the root rather than shown in a window: a window's frame
# changes colour when the frozen desktop takes the focus.
$CONVERT -size 641x401 -seed 11 plasma:fractal -blur 0x4 "$E2E_OUT/pattern.png"
$CONVERT -size "$(e2e_screen_size)" xc:black "$E2E_OUT/pattern.png" -geometry +101+53 -composite \
  "$E2E_OUT/desktop-picture.png"
e2e_set_root "$E2E_OUT/desktop-picture.png"
timeout 10 xdotool mousemove 1500 900
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
e2e_wait_for_screen "$E2E_OUT/desktop.png" 30 "$E2E_OUT/frozen.png" ||
  e2e_fail "the frozen desktop is not the desktop"
# From (131, 77) to (472, 301), both corners included: 342 x 225 pixels,
# partly over the picture, partly over the black desktop.
e2e_drag 131 77 472 301
e2e_wait_for_framlet_exit 60

e2e_expect_grab_files "$E2E_OUT/desktop.png" 342x225+131+77 "$pictures"
echo "grab region: ok"
