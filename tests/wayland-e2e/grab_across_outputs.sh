#!/usr/bin/env bash
# Two 1920x1080 outputs side by side: the frozen desktop shows both exactly,
# one full-screen window on each, and a region dragged from the first output
# onto the second reaches every target with the bytes the project's encoders
# give for that region of the desktop; the program stays until Esc, which
# ends it with success.
# Usage: grab_across_outputs.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
FRAMLET_ENCODE=$2
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"

e2e_begin 1920x1080 1920x1080
pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=0'
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
e2e_wait_for_frozen_desktop 60 "$E2E_OUT/desktop.png" "$E2E_OUT/frozen.png"
# From (1700, 300) to (2222, 711), both corners included: 523 x 412 pixels,
# 220 columns on the first output, 303 on the second.
e2e_drag 1700 300 2222 711
for extension in bmp gif jpg png; do
  e2e_wait_for_file "$pictures/0001.$extension" 30 || e2e_fail "no 0001.$extension after the drag"
done
e2e_screenshot "$E2E_OUT/after-grab.png"
e2e_keys Escape
e2e_wait_for_framlet_exit 30

e2e_expect_grab_files "$E2E_OUT/desktop.png" 523x412+1700+300 "$pictures"
[ -z "$(find "$pictures" -type f ! -name '0001.*')" ] || e2e_fail "more files than one grab's: $(ls "$pictures")"
echo "grab across outputs: ok"
