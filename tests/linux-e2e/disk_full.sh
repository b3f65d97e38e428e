#!/usr/bin/env bash
# A full disk (a 64 KiB tmpfs as the picture folder), in German: the BMP
# file of the region does not fit, the message box says so ("Der
# Datenträger ist voll.") and once it is confirmed the program ends
# normally; the BMP leaves neither a partial nor a temporary file, and the
# small PNG file, which fits, holds the region. The tmpfs is unmounted
# whatever happens; without the right to mount one the scenario is skipped
# (exit code 77).
# Usage: disk_full.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
full=$E2E_OUT.tmpfs
# A run killed before its cleanup may have left its tmpfs mounted.
mountpoint -q "$full" 2>/dev/null && umount -l "$full"
mkdir -p "$full"
if ! mount -t tmpfs -o size=64k,mode=0777 framlet-e2e-full "$full" 2>/dev/null; then
  rmdir "$full"
  echo "disk full: skipped (mounting a small tmpfs is not permitted here)"
  exit 77
fi
source "$(dirname "$0")/linux_e2e_lib.sh"
unmount_full() {
  e2e_cleanup  # first: nothing of the program may hold a file there
  umount "$full" 2>/dev/null || umount -l "$full"
  rmdir "$full"
}
trap unmount_full EXIT

e2e_begin 1280x720x24
e2e_write_settings $'Language=1\n'"PictureFilePath=$full/"$'\nSaveBmpFile=1\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
# A smooth picture: its PNG file is small, its BMP file (90 KB) is not.
$CONVERT -size 1280x720 gradient:navy-skyblue "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 1270 710
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
e2e_drag 300 200 499 349
box=$(e2e_wait_for_window '^ Fehler$' 30) || e2e_fail "no message box captioned ' Fehler'"
sleep 0.3
e2e_screenshot "$E2E_OUT/disk-full.png"
text=$(e2e_message_box_text "$box")
expected=$(printf '%s\n' "$full/0001.bmp" 'konnte nicht gespeichert werden.' 'Der Datenträger ist voll.')
[ "$text" = "$expected" ] || e2e_fail "the message box says '$text', not '$expected'"
e2e_confirm_message_box "$box"
e2e_wait_for_framlet_exit 30

left=$(ls -A "$full" | tr '\n' ' ')
[ "$left" = '0001.png ' ] || e2e_fail "the full disk holds '$left', not just 0001.png"
$CONVERT "$E2E_OUT/desktop.png" -crop 200x150+300+200 +repage "$E2E_OUT/expected.png"
difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$full/0001.png")
[ "$difference" = 0 ] || e2e_fail "0001.png on the full disk differs from the region in $difference pixels"
cp "$full/0001.png" "$E2E_OUT/"
echo "disk full: ok"
