#!/usr/bin/env bash
# On GNOME (headless gnome-shell, two monitors), the capture through the
# desktop portal's GNOME backend: the program shows a full-screen window on
# each monitor, a region dragged across both reaches every file with the
# encoders' bytes for that region of the shell's own screenshot, the
# portal's file is gone, and after the program ended (TerminateAfterCopy)
# another program pastes the region pixel for pixel as image/png: mutter
# keeps the selection of a client that has gone.
# Usage: gnome_grab_and_clipboard.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
FRAMLET_ENCODE=$2
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"
source "$(dirname "$0")/gnome_lib.sh"

gnome_begin
pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=1\nTerminateAfterCopy=1'
gnome_shell_screenshot "$E2E_OUT/desktop.png"
[ "$(identify -format %wx%h "$E2E_OUT/desktop.png")" = "$(e2e_desktop_size)" ] ||
  e2e_fail "the shell's screenshot is $(identify -format %wx%h "$E2E_OUT/desktop.png"), not $(e2e_desktop_size)"
before=$(find "$HOME" -name '*.png' -newer "$E2E_OUT/desktop.png" | wc -l)

e2e_start_framlet
gnome_wait_for_frozen_windows 60
sleep 0.5
e2e_drag 1700 300 2222 711
e2e_wait_for_framlet_exit 60
e2e_expect_grab_files "$E2E_OUT/desktop.png" 523x412+1700+300 "$pictures"
[ "$(find "$HOME" -name '*.png' -newer "$E2E_OUT/desktop.png" -not -path "$pictures/*" | wc -l)" = "$before" ] ||
  e2e_fail "the portal's file was left: $(find "$HOME" -name '*.png' -newer "$E2E_OUT/desktop.png" -not -path "$pictures/*")"

sleep 2
[ -z "$(e2e_session_processes "$FRAMLET")" ] || e2e_fail "framlet still runs"
e2e_as_user timeout 20 wl-paste --list-types >"$E2E_OUT/types.txt" || e2e_fail "nobody serves the clipboard after the program ended"
grep -qx image/png "$E2E_OUT/types.txt" || e2e_fail "the clipboard offers no image/png: $(tr '\n' ' ' <"$E2E_OUT/types.txt")"
e2e_paste image/png "$E2E_OUT/clipboard.png" || e2e_fail "no image/png on the clipboard"
difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$E2E_OUT/clipboard.png")
[ "$difference" = 0 ] || e2e_fail "the pasted image/png differs from the region in $difference pixels"
echo "gnome grab and clipboard: ok ($(tr '\n' ' ' <"$E2E_OUT/types.txt"))"
