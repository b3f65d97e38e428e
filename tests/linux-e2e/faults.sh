#!/usr/bin/env bash
# Faults the user is told about. A picture folder that cannot be created
# (its parent is a file): a message box captioned " Error" names the folder
# and why, and once it is confirmed the program goes on and ends normally;
# nothing is written under that file. A settings file that cannot be replaced, and
# one whose folder takes no new file (immutable for root, whom permissions
# do not stop; read-only for anyone else): the program still grabs, at its
# end the failed write of the settings is shown once in a box captioned
# " Error" naming the file and why (the other section is then not tried),
# the program still ends normally, and the file stays as it was with no
# temporary file beside it.
# Usage: faults.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
# A run killed before its cleanup may have left the settings immutable.
[ ! -d "$E2E_OUT" ] || chattr -R -i "$E2E_OUT" 2>/dev/null || true
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1280x720x24
touch "$HOME/a-file"
folder=$HOME/a-file/grabs/
e2e_write_settings "PictureFilePath=$folder"$'\nSavePngFile=1\nSaveBmpFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
$CONVERT -size 1280x720 -seed 9 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 1270 710
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
e2e_drag 200 100 399 249
box=$(e2e_wait_for_message_box ' Error' 20) || e2e_fail "no message box captioned ' Error'"
e2e_screenshot "$E2E_OUT/error.png"
text=$(e2e_message_box_text "$box")
[ "$text" = "$folder"$'\ncould not be created.\nA file or folder of that name already exists.' ] ||
  e2e_fail "the folder's message box says '$text'"
e2e_confirm_message_box "$box"
e2e_wait_for_framlet_exit 30
[ ! -e "$HOME/a-file/grabs" ] && [ ! -s "$HOME/a-file" ] || e2e_fail "something was written under $HOME/a-file"

pictures=$HOME/grabs
settings_folder=$(dirname "$(e2e_settings_file)")
# Makes the settings file or folder $2 unwritable ($1 = lock) or writable
# again ($1 = unlock): immutable for root, read-only (with the folder, or
# the file would still be replaced) for anyone else.
settings_lock() {
  if [ "$(id -u)" -eq 0 ]; then
    chattr "$([ "$1" = lock ] && echo +i || echo -i)" "$2" ||
      e2e_fail "chattr is needed to make the settings unwritable for root"
  elif [ "$1" = lock ]; then
    chmod a-w "$2" "$settings_folder"
  else
    chmod u+w "$2" "$settings_folder"
  fi
}
# Whatever happens, the output folder stays removable by the next run.
trap 'chattr -i "$settings_folder" "$(e2e_settings_file)" 2>/dev/null || chmod u+w "$settings_folder" 2>/dev/null
      e2e_cleanup' EXIT

# With $1 (the settings file or its folder) unwritable the program grabs,
# shows error $2 once and ends normally; the file stays as it was, alone in
# its folder. Screenshots are named by $3.
expect_unwritable_settings() {
  local locked=$1 expected=$2 name=$3 boxes=0 deadline box text difference beside
  rm -rf "$pictures"
  e2e_write_settings "PictureFilePath=$pictures/"$'\nSavePngFile=1\nSaveBmpFile=0\nCopyToClipboard=0\nTerminateAfterCopy=1'
  cp "$E2E_SETTINGS" "$E2E_OUT/settings-before.ini"
  settings_lock lock "$locked"
  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear with an unwritable settings $name"
  e2e_drag 200 100 399 249
  # One box for the first section whose write fails; the program ends after it.
  deadline=$((SECONDS + 60))
  while [ ! -f "$E2E_OUT/framlet.closed" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "framlet did not end after the settings errors"
    box=$(e2e_wait_for_message_box ' Error' 2) || continue
    boxes=$((boxes + 1))
    [ "$boxes" -gt 1 ] || e2e_screenshot "$E2E_OUT/settings-$name-error.png"
    text=$(e2e_message_box_text "$box")
    [ "$text" = "$expected" ] || e2e_fail "with an unwritable settings $name the error box says '$text'"
    e2e_confirm_message_box "$box"
    [ "$boxes" -le 1 ] || e2e_fail "the settings error was said more than once"
  done
  e2e_wait_for_framlet_exit 30
  settings_lock unlock "$locked"
  [ "$boxes" -ge 1 ] || e2e_fail "the settings $name that could not be written gave no error"
  [ -f "$pictures/0001.png" ] || e2e_fail "no 0001.png grabbed with an unwritable settings $name"
  $CONVERT "$E2E_OUT/desktop.png" -crop 200x150+200+100 +repage "$E2E_OUT/expected.png"
  difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/0001.png")
  [ "$difference" = 0 ] ||
    e2e_fail "0001.png grabbed with an unwritable settings $name differs from the region in $difference pixels"
  cmp -s "$E2E_OUT/settings-before.ini" "$E2E_SETTINGS" || e2e_fail "the unwritable settings file changed"
  beside=$(ls -A "$settings_folder" | tr '\n' ' ')
  [ "$beside" = 'Framlet.ini ' ] || e2e_fail "the settings folder holds '$beside'"
  echo "unwritable settings $name: $boxes errors shown"
}
expect_unwritable_settings "$(e2e_settings_file)" "$(e2e_settings_file)"$'\ncould not be saved.\nAccess is denied.' file
# A folder that takes no file is found at the start: the settings it holds
# are used, none is written.
expect_unwritable_settings "$settings_folder" \
  "$(e2e_settings_file)"$'\ncould not be saved.\nAccess is denied.\nChanged settings are not saved.' folder
echo "faults: ok"
