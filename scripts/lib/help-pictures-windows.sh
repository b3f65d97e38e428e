#!/usr/bin/env bash
# The help pictures of Framlet.exe in one language, taken under Wine on an
# Xvfb of their own without a window manager, so that Wine draws the
# windows' frames as Windows does. Run by scripts/help-pictures.
# Usage: help-pictures-windows.sh FRAMLET_EXE FRAMLET_ENCODE E2E_TOOLS_DIR PRISTINE_PREFIX LANGUAGE DEST WORK
FRAMLET_EXE=$1
FRAMLET_ENCODE=$2
E2E_TOOLS_DIR=$3
pristine=$4
language=$5
PICTURES_DEST=$6
work=$7
E2E_OUT=$work/session
SCREEN=1280x720
export WINEPREFIX=$work/prefix
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$ROOT/tests/e2e/e2e_lib.sh"
source "$ROOT/scripts/lib/help-pictures-common.sh"

rm -rf "$WINEPREFIX"
mkdir -p "$work"
cp -a "$pristine" "$WINEPREFIX"
# The symbols of the caption buttons Wine draws (else they show as letters).
[ -z "${MARLETT_FONT:-}" ] || cp "$MARLETT_FONT" "$WINEPREFIX/drive_c/windows/Fonts/"
e2e_begin "${SCREEN}x24" bare
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
[ "$language" = de ] && export LC_ALL=de_DE.UTF-8
language_setting=$([ "$language" = de ] && echo 1 || echo 0)

pictures_make_scene
e2e_set_root "$E2E_OUT/wallpaper.png"
e2e_show_image "$E2E_OUT/photo.png" 70 60 framlet-photo
# A program of the system's own beside the photo, where the grabs do not go.
timeout 30 wine reg add 'HKCU\Software\Microsoft\WinMine' /v Xpos /t REG_DWORD /d 860 /f >/dev/null 2>&1
timeout 30 wine reg add 'HKCU\Software\Microsoft\WinMine' /v Ypos /t REG_DWORD /d 330 /f >/dev/null 2>&1
wine winemine >/dev/null 2>&1 &
E2E_PIDS+=($!)
sleep 3

# One run of the program with the magnifier at ($1, $2) or hidden (-).
start_program() {
  local magnifier
  if [ "$1" = - ]; then magnifier='Visible=0'; else magnifier=$'Visible=1\nLeft='"$1"$'\nTop='"$2"; fi
  # The picture folder as a user's would read; only the clipboard is
  # written to.
  e2e_write_settings "Language=$language_setting"$'\nCopyToClipboard=1\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nSavePngFile=0\nSaveSettings=0\nPictureFilePath=C:\\Users\\User\\Pictures\\' \
    "$magnifier"$'\nMagnification=10\nShowCrossHair=1'
  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
  sleep 1.5
  BEFORE=$(pictures_program_windows)
}
end_program() {
  # Without a window manager nothing gives the frozen desktop the keys.
  timeout 10 xdotool windowfocus --sync "$(e2e_wait_for_main_window 10)" || true
  timeout 10 xdotool key Escape
  e2e_wait_for_framlet_exit 30
}

echo "Windows, $language:"
# --- the magnifier, the rubber band with the size, the note after a grab ------
start_program 470 70
magnifier=$(e2e_wait_for_window '^ Framlet \(10x\)$' 20) || e2e_fail "no magnifier at 10x"
magnifier_box=$(pictures_window_box "$magnifier")
timeout 10 xdotool mousemove 283 150
pictures_settled_screenshot "$E2E_OUT/magnifier.png"
pictures_crop magnifier "$E2E_OUT/magnifier.png" <<<"$magnifier_box"

timeout 10 xdotool mousemove 110 90 mousedown 1 mousemove 250 180 mousemove 389 269
pictures_settled_screenshot "$E2E_OUT/selecting.png"
printf '%s\n' "110 90 390 270" "$magnifier_box" | pictures_crop selecting "$E2E_OUT/selecting.png"
timeout 10 xdotool mouseup 1
# The note stands for a second.
deadline=$((SECONDS + 5))
until hint=$(pictures_new_windows_box "$BEFORE") && [ -n "$hint" ]; do
  [ $SECONDS -lt $deadline ] || e2e_fail "no note after the grab"
  sleep 0.1
done
sleep 0.2
e2e_screenshot "$E2E_OUT/captured.png"
printf '%s\n' "$hint" "330 230 420 290" | pictures_crop captured "$E2E_OUT/captured.png"
end_program

# --- the menu with the picture folder beside it, the delay times, a refusal ---
start_program -
menu_at=(560 90)
timeout 10 xdotool mousemove "${menu_at[@]}" click 3
sleep 1
timeout 20 xdotool key --delay 80 Down Down Down Down Down Down Down  # "Picture file path"
pictures_settled_screenshot "$E2E_OUT/menu.png"
panel=$(pictures_colour_box "$E2E_OUT/menu.png" '#FFFFE1')
[ -n "$panel" ] || e2e_fail "no hint panel beside the menu (see $E2E_OUT/menu.png)"
printf '%s\n' "$(pictures_new_windows_box "$BEFORE")" "$panel" | pictures_crop menu "$E2E_OUT/menu.png"
timeout 10 xdotool key Escape
sleep 1

timeout 10 xdotool mousemove "${menu_at[@]}" click 3
sleep 1
timeout 20 xdotool key --delay 80 Down Down Down Down Right  # "Delay time"
pictures_settled_screenshot "$E2E_OUT/delay.png"
pictures_new_windows_box "$BEFORE" | pictures_crop delay "$E2E_OUT/delay.png"
timeout 10 xdotool key Escape Escape
sleep 1

# Unchecking the one target there is: refused with a message.
timeout 10 xdotool mousemove "${menu_at[@]}" click 3
sleep 1
timeout 20 xdotool key --delay 80 Down Down Down Down Down Down Down Down Down Down Down Down Return
caption=$([ "$language" = de ] && echo ' Fehler' || echo ' Error')
e2e_wait_for_message_box "$caption" 20 >/dev/null
pictures_settled_screenshot "$E2E_OUT/message.png"
pictures_new_windows_box "$BEFORE" | pictures_crop message "$E2E_OUT/message.png"
e2e_confirm_message_box "$caption"
sleep 1
end_program
