#!/usr/bin/env bash
# A picture folder that cannot be created (its parent is a file): a message
# box captioned " Error" comes up, and once it is confirmed the program goes
# on and ends normally; nothing is written under that file.
# Usage: faults.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1280x720x24
touch "$HOME/a-file"
folder=$HOME/a-file/grabs/
e2e_write_settings "PictureFilePath=$folder"$'\nSavePngFile=1\nSaveBmpFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
$CONVERT -size 1280x720 -seed 9 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 1270 710
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
e2e_drag 200 100 399 249
box=$(e2e_wait_for_window '^ Error$' 20) || e2e_fail "no message box captioned ' Error'"
sleep 0.3
e2e_screenshot "$E2E_OUT/error.png"  # names the folder, "could not be created."
timeout 10 xdotool windowactivate --sync "$box" key Return 2>/dev/null || timeout 10 xdotool key Return
e2e_wait_for_framlet_exit 30
[ ! -e "$HOME/a-file/grabs" ] && [ ! -s "$HOME/a-file" ] || e2e_fail "something was written under $HOME/a-file"
echo "faults: ok"
