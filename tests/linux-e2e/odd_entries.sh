#!/usr/bin/env bash
# Entries that are no regular files. A settings file that is a link to a
# named pipe: the program does not wait on it (the frozen desktop comes up
# at once), runs with its defaults and at its end says once, in a box
# captioned " Error", that the file could not be read because it is no
# regular file; the pipe stays. A picture folder whose 0001.png is a
# dangling link and whose 0002.gif is a folder: both numbers are taken, so
# the grab's files are 0003.bmp and 0003.png, whole, and nothing else
# changes there.
# Usage: odd_entries.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1280x720x24
$CONVERT -size 1280x720 -seed 5 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 1270 710
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"

settings=$(e2e_settings_file)
mkdir -p "$(dirname "$settings")"
mkfifo "$E2E_OUT/settings-pipe"
ln -s "$E2E_OUT/settings-pipe" "$settings"
e2e_start_framlet
e2e_wait_for_main_window 20 >/dev/null || e2e_fail "the frozen desktop did not appear with a pipe as settings"
timeout 10 xdotool key Escape
box=$(e2e_wait_for_message_box ' Error' 20) || e2e_fail "no message box about the settings pipe"
text=$(e2e_message_box_text "$box")
[ "$text" = "$settings"$'\ncould not be read.\nIt is not a regular file (but a pipe, a device or a socket).\nFramlet runs with its default settings and saves none.' ] ||
  e2e_fail "the settings pipe's message box says '$text'"
e2e_confirm_message_box "$box"
e2e_wait_for_framlet_exit 30
[ -L "$settings" ] && [ -p "$E2E_OUT/settings-pipe" ] || e2e_fail "the settings pipe was replaced"
echo "a pipe as settings: refused at once, said once"

pictures=$HOME/grabs
mkdir -p "$pictures/0002.gif"
ln -s "$pictures/gone.png" "$pictures/0001.png"
rm "$settings"
e2e_write_settings "PictureFilePath=$pictures/"$'\nSavePngFile=1\nSaveBmpFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
e2e_drag 200 100 399 249
e2e_wait_for_framlet_exit 30
listing=$(cd "$pictures" && ls -A | tr '\n' ' ')
[ "$listing" = '0001.png 0002.gif 0003.bmp 0003.png ' ] || e2e_fail "the picture folder holds '$listing'"
[ -L "$pictures/0001.png" ] && [ -d "$pictures/0002.gif" ] || e2e_fail "a taken name was replaced"
$CONVERT "$E2E_OUT/desktop.png" -crop 200x150+200+100 +repage "$E2E_OUT/expected.png"
for file in 0003.png 0003.bmp; do
  difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/$file")
  [ "$difference" = 0 ] || e2e_fail "$file differs from the region in $difference pixels"
done
echo "odd entries: ok"
