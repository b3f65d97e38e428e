#!/usr/bin/env bash
# A compositor that offers no screen capture the program can use (Weston,
# in a window of sway's: no wlroots screencopy, no KWin screenshot
# interface, no portal on the session bus): the program says so on stderr
# within seconds, naming a missing capture interface, and ends with a failure
# status once its message (if it shows one) is confirmed with Return; it
# writes nothing into the picture folder and starts no clipboard keeper.
# Usage: no_screencopy.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"
command -v weston >/dev/null || { echo "SKIP: no weston, the compositor without screencopy"; exit 77; }

e2e_begin 1920x1080 1920x1080
e2e_start_nested_weston
pictures=$HOME/grabs
mkdir -p "$pictures"
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=1\nTerminateAfterCopy=1'

WAYLAND_DISPLAY=wayland-weston e2e_start_framlet
deadline=$((SECONDS + 20))
until grep -q . "$E2E_OUT/framlet.stderr" 2>/dev/null || [ -f "$E2E_OUT/framlet.closed" ]; do
  [ $SECONDS -lt $deadline ] || e2e_fail "framlet said nothing on stderr for 20 s on a compositor without screen capture"
  sleep 0.1
done
sleep 1
e2e_screenshot "$E2E_OUT/refusal.png"
# The way it tried last may be any of the three it knows.
grep -qE 'zwlr_screencopy_manager_v1|org\.kde\.KWin\.ScreenShot2|org\.freedesktop\.portal\.Screenshot' \
  "$E2E_OUT/framlet.stderr" ||
  e2e_fail "stderr does not name the missing screen capture: $(cat "$E2E_OUT/framlet.stderr")"
[ -f "$E2E_OUT/framlet.closed" ] || e2e_keys Return
deadline=$((SECONDS + 10))
until [ -f "$E2E_OUT/framlet.closed" ]; do
  [ $SECONDS -lt $deadline ] ||
    e2e_fail "framlet still runs 10 s after Return on its refusal (see $E2E_OUT/refusal.png)"
  sleep 0.1
done
status=0
wait "$FRAMLET_PID" || status=$?
[ "$status" != 0 ] || e2e_fail "framlet ended with success without any screen capture (see $E2E_OUT/framlet.log)"
[ -z "$(find "$pictures" -mindepth 1)" ] || e2e_fail "the picture folder is not empty: $(ls -A "$pictures")"
[ -z "$(e2e_session_processes framlet-wayland-clipboard-keeper)" ] || e2e_fail "a clipboard keeper was started"
echo "no screencopy: ok (status $status: $(head -n 1 "$E2E_OUT/framlet.stderr"))"
