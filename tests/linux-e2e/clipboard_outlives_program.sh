#!/usr/bin/env bash
# A region copied with TerminateAfterCopy: the command returns at once, and
# three seconds after the program ended other programs still paste the
# region pixel for pixel as image/png and image/bmp; once another program
# takes the clipboard, no process of framlet's is left.
# Usage: clipboard_outlives_program.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1920x1080x24
e2e_write_settings $'CopyToClipboard=1\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nSavePngFile=0\nTerminateAfterCopy=1'
$CONVERT -size 1920x1080 -seed 3 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 1900 1060  # the pointer outside the region
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
e2e_drag 300 200 1099 799
released=$(date +%s.%N)
e2e_wait_for_framlet_exit 60
took=$(awk -v a="$released" -v b="$(cat "$E2E_OUT/framlet.closed")" 'BEGIN { printf "%.2f", b - a }')
awk -v t="$took" 'BEGIN { exit !(t < 5) }' || e2e_fail "the command returned $took s after the release"

sleep 3
$CONVERT "$E2E_OUT/desktop.png" -crop 800x600+300+200 +repage "$E2E_OUT/expected.png"
e2e_paste TARGETS "$E2E_OUT/targets.txt" || e2e_fail "nobody serves the clipboard after the program ended"
for target in image/png image/bmp; do
  grep -qx "$target" "$E2E_OUT/targets.txt" || e2e_fail "the clipboard offers no $target"
done
e2e_paste image/png "$E2E_OUT/clipboard.png" || e2e_fail "no image/png on the clipboard"
e2e_paste image/bmp "$E2E_OUT/clipboard.bmp" || e2e_fail "no image/bmp on the clipboard"
for file in clipboard.png clipboard.bmp; do
  difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$E2E_OUT/$file")
  [ "$difference" = 0 ] || e2e_fail "$file differs from the region in $difference pixels"
done
[ -z "$(e2e_processes_on_display "$FRAMLET")" ] || e2e_fail "framlet still runs"

printf 'taken' | timeout 10 xclip -selection clipboard -i >/dev/null
for i in $(seq 1 50); do
  [ -z "$(e2e_processes_on_display framlet-clipboard-keeper)" ] && break
  sleep 0.1
done
[ -z "$(e2e_processes_on_display framlet-clipboard-keeper)" ] ||
  e2e_fail "the clipboard keeper still runs after another program took the clipboard"
[ "$(timeout 10 xclip -selection clipboard -o)" = taken ] || e2e_fail "the other program's text is not on the clipboard"
echo "clipboard outlives program: ok (returned $took s after the release)"
