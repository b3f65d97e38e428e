#!/usr/bin/env bash
# Faults the user is told about: a picture folder that cannot be created
# (the message names the folder); a file that cannot be written (the message
# names that file and why, the other files are written); a folder with every
# number taken (nothing is written or replaced, the clipboard still gets the
# region); a full disk (no truncated picture stays); a settings file that
# cannot be replaced (the error is shown and the program still ends). A
# message box minimised while it waits comes back.
# Usage: faults.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin 1920x1080x24
e2e_set_root xc:black

grab() {
  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
  timeout 10 xdotool mousemove 200 200 mousedown 1 mousemove 300 250 mousemove 410 333
  timeout 10 xdotool mouseup 1
}
# The message box's static text ("\r" for the carriage return).
message_text() { sed -n 's/^  Static\t//p' <<<"$1" | grep -v '^$' | head -n 1; }

# 1. Nothing can be created under /proc.
e2e_write_settings $'PictureFilePath=Z:\\proc\\framlet-grabs\\\nSaveBmpFile=1\nCopyToClipboard=1\nTerminateAfterCopy=1'
grab
texts=$(e2e_wait_for_message_box " Error" 30)
e2e_screenshot "$E2E_OUT/folder-error.png"
text=$(message_text "$texts")
[ "$text" = 'Z:\proc\framlet-grabs\\rcould not be created.\rThe path was not found.' ] || e2e_fail "folder message: '$text'"
# Minimised by the window manager (with the frozen desktop, whose window it
# belongs to) the message box comes back and still takes Return.
box=$(e2e_wait_for_window '^ Error$' 10) || e2e_fail "no window of the message box"
timeout 10 xdotool windowminimize "$box"
deadline=$((SECONDS + 10))
until xprop -id "$box" WM_STATE 2>/dev/null | grep -q 'window state: Normal' &&
      xdotool search --onlyvisible --name '^ Error$' >/dev/null 2>&1; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the minimised message box did not come back"
  sleep 0.2
done
e2e_confirm_message_box " Error"
e2e_wait_for_framlet_exit 30

# 2. A folder where the GIF file should go.
pictures=$WINEPREFIX/drive_c/framlet-faults
rm -rf "$pictures"
mkdir -p "$pictures/0001.gif"
e2e_write_settings $'PictureFilePath=C:\\framlet-faults\\\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
grab
texts=$(e2e_wait_for_message_box " Error" 60)
text=$(message_text "$texts")
[ "$text" = 'C:\framlet-faults\0001.gif\rcould not be saved.\rA file or folder of that name already exists.' ] ||
  e2e_fail "file message: '$text'"
e2e_confirm_message_box " Error"
e2e_wait_for_framlet_exit 60
for extension in bmp jpg png; do
  [ -s "$pictures/0001.$extension" ] || e2e_fail "0001.$extension was not written beside the failing GIF"
done
rm -rf "$pictures"

# 3. Every number from 0001 to 9999 taken.
mkdir -p "$pictures"
(cd "$pictures" && seq -f '%04g.bmp' 1 9999 | xargs touch)
e2e_write_settings $'PictureFilePath=C:\\framlet-faults\\\nSaveBmpFile=1\nSavePngFile=1\nCopyToClipboard=1\nTerminateAfterCopy=1'
grab
texts=$(e2e_wait_for_message_box " Error" 60)
e2e_screenshot "$E2E_OUT/no-free-number.png"
text=$(message_text "$texts")
[ "$text" = 'C:\framlet-faults\\rhas no free picture number: 0001 to 9999 are taken.' ] ||
  e2e_fail "no-free-number message: '$text'"
timeout 60 wine "$E2E_TOOLS_DIR/ClipboardToBmp.exe" 'Z:'"${E2E_OUT//\//\\}"'\no-free-number-clipboard.bmp' ||
  e2e_fail "the region is not on the clipboard"
e2e_confirm_message_box " Error"
e2e_wait_for_framlet_exit 60
[ "$(ls "$pictures" | wc -l)" = 9999 ] || e2e_fail "a file was added to the full folder"
[ -z "$(find "$pictures" -type f -size +0)" ] || e2e_fail "a picture was replaced"
rm -rf "$pictures"

# 4. A full disk (a small tmpfs; mounting needs root): the BMP file does not
# fit and leaves nothing behind, the small PNG file of the black region does.
if [ "$(id -u)" -eq 0 ]; then
  full=$(mktemp -d /tmp/framlet-e2e-full.XXXXXX)
  mount -t tmpfs -o size=64k tmpfs "$full" || e2e_fail "cannot mount a small tmpfs"
  trap 'umount "$full"; rmdir "$full"; e2e_cleanup' EXIT
  e2e_write_settings "PictureFilePath=Z:${full//\//\\}\\"$'\nSaveBmpFile=1\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=1'
  grab
  texts=$(e2e_wait_for_message_box " Error" 60)
  e2e_screenshot "$E2E_OUT/disk-full.png"
  text=$(message_text "$texts")
  [ "$text" = "Z:${full//\//\\}\\0001.bmp\\rcould not be saved.\\rThe disk is full." ] ||
    e2e_fail "disk-full message: '$text'"
  e2e_confirm_message_box " Error"
  e2e_wait_for_framlet_exit 60
  [ "$(ls "$full")" = 0001.png ] || e2e_fail "on the full disk: $(ls "$full" | tr '\n' ' ')"
  umount "$full"
  rmdir "$full"
  trap e2e_cleanup EXIT
else
  echo "faults: full disk skipped (mounting a small tmpfs needs root)"
fi

# 5. A settings file that cannot be replaced: immutable for root, whose
# permissions Wine does not stop; a read-only folder for anyone else.
e2e_write_settings
settings_folder=$(dirname "$E2E_SETTINGS")
if [ "$(id -u)" -eq 0 ]; then
  chattr +i "$E2E_SETTINGS" || e2e_fail "chattr is needed to make the settings file unwritable"
  trap 'chattr -i "$E2E_SETTINGS" 2>/dev/null; e2e_cleanup' EXIT
else
  chmod a-w "$E2E_SETTINGS" "$settings_folder"
  trap 'chmod u+w "$settings_folder" "$E2E_SETTINGS"; e2e_cleanup' EXIT
fi
e2e_start_framlet
main=$(e2e_wait_for_main_window 60) || e2e_fail "the frozen desktop did not appear"
timeout 10 xdotool key Escape
texts=$(e2e_wait_for_message_box "Framlet" 30)
e2e_screenshot "$E2E_OUT/settings-error.png"
[ -n "$(message_text "$texts")" ] || e2e_fail "the settings error has no text"
# Each section's write fails on its own ([Magnifier], then [General]): every
# error is shown, and the program still ends.
deadline=$((SECONDS + 60))
while kill -0 "$FRAMLET_PID" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || e2e_fail "Framlet.exe did not end after the settings errors"
  e2e_confirm_message_box "Framlet"
  sleep 1
done
e2e_wait_for_framlet_exit 5
echo "faults: ok"
