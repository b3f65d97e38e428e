#!/usr/bin/env bash
# On KWin that does not grant ScreenShot2 to the program (no installed
# desktop entry asks for it: KWin answers NoAuthorized), the capture falls
# back to the desktop portal (the stand-in, answering with what the outputs
# show): one request, and a grab across both outputs with the encoders'
# bytes.
# Usage: kwin_no_grant.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
FRAMLET_ENCODE=$2
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"
source "$(dirname "$0")/portal_lib.sh"
source "$(dirname "$0")/kwin_lib.sh"

kwin_begin not-granted
pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
mkdir -p "$HOME/portal"
cp "$E2E_OUT/desktop.png" "$HOME/portal/desktop.png"
chown -R $E2E_USER:$E2E_USER "$HOME/portal"
e2e_start_portal --picture "$HOME/portal/desktop.png"

e2e_start_framlet
kwin_wait_for_frozen_windows 60
[ "$(grep -c '^screenshot ' "$E2E_OUT/portal.log")" = 1 ] ||
  e2e_fail "not one request to the portal: $(cat "$E2E_OUT/portal.log" 2>/dev/null)"
sleep 0.5
e2e_drag 1700 300 2222 711
e2e_wait_for_framlet_exit 60
$CONVERT "$E2E_OUT/desktop.png" -crop 523x412+1700+300 +repage -depth 8 "$E2E_OUT/expected.ppm"
"$FRAMLET_ENCODE" png "$E2E_OUT/expected.ppm" "$E2E_OUT/expected.png" || e2e_fail "framlet-encode failed"
cmp -s "$E2E_OUT/expected.png" "$pictures/0001.png" ||
  e2e_fail "0001.png has other bytes than the encoder gives for the region"
echo "kwin without the grant: ok (the portal captured)"
