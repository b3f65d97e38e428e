#!/usr/bin/env bash
# A 3840x2160 output at scale 2 right of a 1920x1080 one at scale 1: the
# desktop is 7680x2160 pixels, the second output at (3840, 0) in its own
# pixels. The frozen desktop shows each output pixel for pixel, and a region
# dragged on the scaled output, its corners on odd pixels (half a logical
# pixel), reaches every target at full pixel size with the bytes the
# project's encoders give for that region of the output's own picture.
# Usage: scale_two.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
FRAMLET_ENCODE=$2
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"

e2e_begin 1920x1080 3840x2160@2
[ "$(e2e_desktop_size)" = 7680x2160 ] || e2e_fail "the desktop is $(e2e_desktop_size), not 7680x2160"
pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
e2e_wait_for_frozen_desktop 60 "$E2E_OUT/desktop.png" "$E2E_OUT/frozen.png"
# From (4141, 201) to (4740, 700), both corners included: 600 x 500 pixels
# of the second output, from its pixel (301, 201).
e2e_drag 4141 201 4740 700
e2e_wait_for_framlet_exit 60

# Full pixel size first: a corner rounded to a whole logical pixel shows here.
size=$(identify -format '%wx%h' "$pictures/0001.png" 2>/dev/null) || e2e_fail "no readable 0001.png"
[ "$size" = 600x500 ] || e2e_fail "0001.png is $size pixels, not 600x500 (see $E2E_OUT/frozen.png)"
e2e_expect_grab_files "$E2E_OUT/desktop.png" 600x500+4141+201 "$pictures"
echo "scale two: ok"
