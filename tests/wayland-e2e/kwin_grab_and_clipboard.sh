#!/usr/bin/env bash
# On KWin (two virtual outputs), the capture through KWin's ScreenShot2,
# which KWin grants for the package's desktop entry (installed for the user,
# naming the program under test; ScreenShot2 forced, so that no fallback
# hides a refusal): a region dragged from the first output onto
# the second reaches every file with the encoders' bytes for that region of
# the outputs' backgrounds, and after the program ended (TerminateAfterCopy)
# other programs paste it pixel for pixel as image/png and image/bmp from
# the clipboard keeper (KWin has wlroots' data-control), until another
# program takes the clipboard.
# Usage: kwin_grab_and_clipboard.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
FRAMLET_ENCODE=$2
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"
source "$(dirname "$0")/kwin_lib.sh"

kwin_begin entry
pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=1\nTerminateAfterCopy=1'

FRAMLET_CAPTURE=kwin e2e_start_framlet
kwin_wait_for_frozen_windows 60
sleep 0.5
# From (1700, 300) to (2222, 711): 523 x 412 pixels across both outputs.
e2e_drag 1700 300 2222 711
e2e_wait_for_framlet_exit 60
e2e_expect_grab_files "$E2E_OUT/desktop.png" 523x412+1700+300 "$pictures"

sleep 2
[ -n "$(e2e_session_processes framlet-wayland-clipboard-keeper)" ] ||
  e2e_fail "no clipboard keeper runs after the program ended"
$CONVERT "$E2E_OUT/desktop.png" -crop 523x412+1700+300 +repage "$E2E_OUT/expected.png"
e2e_expect_clipboard_picture "$E2E_OUT/expected.png"
e2e_expect_keeper_ends_on_takeover
echo "kwin grab and clipboard: ok"
