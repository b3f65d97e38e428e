#!/usr/bin/env bash
# A region copied with TerminateAfterCopy on the second output: the command
# returns at once, and three seconds after the program ended other programs
# still paste the region pixel for pixel as image/png and image/bmp (the
# clipboard keeper serves it without a window); once another program takes
# the clipboard, the keeper ends within a few seconds and no process of
# framlet's is left.
# Usage: clipboard_after_exit.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"

e2e_begin 1920x1080 1920x1080
e2e_write_settings $'CopyToClipboard=1\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nSavePngFile=0\nTerminateAfterCopy=1'
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
e2e_wait_for_frozen_desktop 60 "$E2E_OUT/desktop.png" "$E2E_OUT/frozen.png"
# 700 x 500 pixels from (2300, 250).
e2e_drag 2300 250 2999 749
released=$(date +%s.%N)
e2e_wait_for_framlet_exit 60
took=$(awk -v a="$released" -v b="$(cat "$E2E_OUT/framlet.closed")" 'BEGIN { printf "%.2f", b - a }')
awk -v t="$took" 'BEGIN { exit !(t < 5) }' || e2e_fail "the command returned $took s after the release"

sleep 3
[ -z "$(e2e_session_processes "$FRAMLET")" ] || e2e_fail "framlet still runs"
[ -n "$(e2e_session_processes framlet-wayland-clipboard-keeper)" ] ||
  e2e_fail "no clipboard keeper runs after the program ended"
$CONVERT "$E2E_OUT/desktop.png" -crop 700x500+2300+250 +repage "$E2E_OUT/expected.png"
e2e_as_user timeout 20 wl-paste --list-types >"$E2E_OUT/types.txt" ||
  e2e_fail "nobody serves the clipboard after the program ended"
for type in image/png image/bmp; do
  grep -qx "$type" "$E2E_OUT/types.txt" || e2e_fail "the clipboard offers no $type: $(tr '\n' ' ' <"$E2E_OUT/types.txt")"
done
e2e_expect_clipboard_picture "$E2E_OUT/expected.png"

e2e_expect_keeper_ends_on_takeover
[ "$(e2e_as_user timeout 10 wl-paste --no-newline)" = taken ] ||
  e2e_fail "the other program's text is not on the clipboard"
echo "clipboard after exit: ok (returned $took s after the release)"
