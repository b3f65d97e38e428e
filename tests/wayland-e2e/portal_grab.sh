#!/usr/bin/env bash
# The capture through the desktop portal (FRAMLET_CAPTURE=portal on sway,
# the stand-in portal answering with a PNG of the desktop): the frozen
# desktop is that picture on both outputs, a region across them reaches
# every target with the encoders' bytes, exactly one non-interactive
# request was made, and the portal's file is gone once read.
# Usage: portal_grab.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
FRAMLET_ENCODE=$2
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"
source "$(dirname "$0")/portal_lib.sh"

e2e_begin 1920x1080 1920x1080
pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=0'
e2e_screenshot "$E2E_OUT/desktop.png"
mkdir -p "$HOME/portal"
cp "$E2E_OUT/desktop.png" "$HOME/portal/desktop.png"
chown -R $E2E_USER:$E2E_USER "$HOME/portal"
e2e_start_portal --picture "$HOME/portal/desktop.png"

FRAMLET_CAPTURE=portal e2e_start_framlet
e2e_wait_for_frozen_desktop 60 "$E2E_OUT/desktop.png" "$E2E_OUT/frozen.png"
[ "$(grep -c '^screenshot .* interactive=0$' "$E2E_OUT/portal.log")" = 1 ] ||
  e2e_fail "not one non-interactive request: $(cat "$E2E_OUT/portal.log")"
[ ! -e "$HOME/portal/screenshot-1.png" ] || e2e_fail "the portal's file is still there after the capture"
[ -e "$HOME/portal/desktop.png" ] || e2e_fail "a file that was not the portal's answer went"
e2e_drag 1700 300 2222 711
for extension in bmp gif jpg png; do
  e2e_wait_for_file "$pictures/0001.$extension" 30 || e2e_fail "no 0001.$extension after the drag"
done
e2e_keys Escape
e2e_wait_for_framlet_exit 30
e2e_expect_grab_files "$E2E_OUT/desktop.png" 523x412+1700+300 "$pictures"
echo "portal grab: ok"
