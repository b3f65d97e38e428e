#!/usr/bin/env bash
# The user says no to the desktop portal's screenshot (its Response 1, the
# dialog cancelled, and 2, the permission refused): the program says so in
# the user's language (English, and German under LANG=de_DE.UTF-8) on
# stderr and in its message box, ends with a failure status once that is
# confirmed, and writes nothing.
# Usage: portal_refused.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"
source "$(dirname "$0")/portal_lib.sh"

e2e_begin 1920x1080 1920x1080
pictures=$HOME/grabs
mkdir -p "$pictures"
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=1\nTerminateAfterCopy=1'

for run in "1 C.UTF-8 may not take screenshots" "2 C.UTF-8 may not take screenshots" \
           "1 de_DE.UTF-8 darf keine Bildschirmfotos"; do
  read -r response language pattern <<<"$run"
  e2e_start_portal --response "$response"
  LANG=$language FRAMLET_CAPTURE=portal e2e_start_framlet_afresh
  e2e_expect_refusal "$pattern" 20 "$pictures"
  e2e_stop_portal
done
echo "portal refused: ok"
