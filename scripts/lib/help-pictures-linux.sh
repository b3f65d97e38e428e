#!/usr/bin/env bash
# The help pictures of framlet in one language, taken on an Xvfb of their
# own with openbox, and the software centre's screenshots: the whole screen
# while a region is dragged and while the menu shows the picture folder.
# Run by scripts/help-pictures.
# Usage: help-pictures-linux.sh FRAMLET FRAMLET_ENCODE LANGUAGE DEST SCREENSHOTS_DEST WORK
FRAMLET=$1
FRAMLET_ENCODE=$2
language=$3
PICTURES_DEST=$4
screenshots=$5
work=$6
E2E_OUT=$work/session
SCREEN=1280x720
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[ "$language" = de ] && export E2E_LANG=de_DE.UTF-8
source "$ROOT/tests/linux-e2e/linux_e2e_lib.sh"
source "$ROOT/scripts/lib/help-pictures-common.sh"

e2e_begin "${SCREEN}x24"
language_setting=$([ "$language" = de ] && echo 1 || echo 0)
user_pictures=$([ "$language" = de ] && echo /home/user/Bilder/ || echo /home/user/Pictures/)
pictures_make_scene
e2e_set_root "$E2E_OUT/wallpaper.png"
display -geometry +70+40 -title "$([ "$language" = de ] && echo Foto || echo Photo)" "$E2E_OUT/photo.png" &
E2E_PIDS+=($!)
# The desktop's own little programs where the grabs do not go.
xcalc -geometry +900+200 &
E2E_PIDS+=($!)
xclock -geometry 160x160+1060+60 &
E2E_PIDS+=($!)
for title in '^(Photo|Foto)$' '^Calculator$' '^xclock$'; do
  e2e_wait_for_window "$title" 20 >/dev/null || e2e_fail "the window $title did not appear"
done
timeout 10 xdotool mousemove 1200 700
sleep 1

# One run of the program with the magnifier at ($1, $2) or hidden (-).
start_program() {
  local magnifier
  if [ "$1" = - ]; then magnifier='Visible=0'; else magnifier=$'Visible=1\nLeft='"$1"$'\nTop='"$2"; fi
  # The picture folder as a user's would read; only the clipboard is
  # written to.
  e2e_write_settings "Language=$language_setting"$'\nCopyToClipboard=1\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nSavePngFile=0\nSaveSettings=0\n'"PictureFilePath=$user_pictures" \
    "$magnifier"$'\nMagnification=10\nShowCrossHair=1'
  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
  sleep 1.5
  BEFORE=$(pictures_program_windows)
}
end_program() {
  timeout 10 xdotool mousemove 1000 650 click 1
  sleep 0.3
  timeout 10 xdotool key Escape
  e2e_wait_for_framlet_exit 30
}

echo "Linux, $language:"
# --- the magnifier, the rubber band with the size, the note after a grab ------
start_program 470 60
magnifier=$(e2e_wait_for_window '^ Framlet \(10x\)$' 20) || e2e_fail "no magnifier at 10x"
magnifier_box=$(pictures_window_box "$magnifier")
timeout 10 xdotool mousemove 283 150
pictures_settled_screenshot "$E2E_OUT/magnifier.png"
pictures_crop magnifier "$E2E_OUT/magnifier.png" <<<"$magnifier_box"

timeout 10 xdotool mousemove 110 90 mousedown 1 mousemove 250 180 mousemove 389 269
pictures_settled_screenshot "$E2E_OUT/selecting.png"
printf '%s\n' "110 90 390 270" "$magnifier_box" | pictures_crop selecting "$E2E_OUT/selecting.png"
pictures_encode "$E2E_OUT/selecting.png" "$screenshots/selecting-$language.png"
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
e2e_open_menu 560 90
timeout 20 xdotool key --delay 80 Down Down Down Down Down Down Down  # "Picture file path"
pictures_settled_screenshot "$E2E_OUT/menu.png"
panel=$(pictures_colour_box "$E2E_OUT/menu.png" '#FFFFE1')
[ -n "$panel" ] || e2e_fail "no hint panel beside the menu (see $E2E_OUT/menu.png)"
printf '%s\n' "$(pictures_new_windows_box "$BEFORE")" "$panel" | pictures_crop menu "$E2E_OUT/menu.png"
pictures_encode "$E2E_OUT/menu.png" "$screenshots/menu-$language.png"
timeout 10 xdotool key Escape
e2e_wait_for_menu_closed "Esc did not close the menu"

e2e_open_menu 560 90
timeout 20 xdotool key --delay 80 Down Down Down Down Right  # "Delay time"
pictures_settled_screenshot "$E2E_OUT/delay.png"
pictures_new_windows_box "$BEFORE" | pictures_crop delay "$E2E_OUT/delay.png"
timeout 10 xdotool key Escape Escape
e2e_wait_for_menu_closed "Esc did not close the menu"

# Unchecking the one target there is: refused with a message.
e2e_open_menu 560 90
e2e_choose_menu_item 12  # "Copy picture to clipboard"
caption=$([ "$language" = de ] && echo ' Fehler' || echo ' Error')
box=$(e2e_wait_for_message_box "$caption" 20) || e2e_fail "no message box captioned '$caption'"
pictures_settled_screenshot "$E2E_OUT/message.png"
pictures_crop message "$E2E_OUT/message.png" <<<"$(pictures_window_box "$box")"
e2e_confirm_message_box "$box"
end_program
