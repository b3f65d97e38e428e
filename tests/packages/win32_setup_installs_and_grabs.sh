#!/usr/bin/env bash
# The Windows setup program, Framlet-<version>-win32-setup.exe, under Wine
# in a prefix of its own that has never seen Framlet:
# - silently (/S) for all users: the archive's files in the program-files
#   folder (the program the one built), the Start-menu entry, the uninstall
#   key under HKLM with its values; Framlet.exe started from there grabs a
#   region and writes its settings; the quiet uninstall command of the key
#   leaves none of setup's files or keys, and the settings and the picture
#   stay;
# - with its windows on a German system for the user alone (/CurrentUser):
#   its pages speak German and Return through them installs into the user's
#   programs folder with the key under HKCU; the uninstall removes it again.
# Either way the prefix's files are afterwards those of before, but for the
# user's settings and picture.
# Usage: win32_setup_installs_and_grabs.sh BUILD_FOLDER OUTPUT_FOLDER VERSION PRISTINE_PREFIX
build=$1
out=$2
version=$3
pristine=$4
E2E_OUT=$out/session
E2E_TOOLS_DIR=$build/tests/e2e
source "$(dirname "$0")/../e2e/e2e_lib.sh"

rm -rf "$out"
mkdir -p "$out"
[ -f "$pristine/system.reg" ] || e2e_fail "no Wine prefix at $pristine: run scripts/setup"
(cd "$build" && cpack -G NSIS -B "$out/packages" >"$out/cpack.log" 2>&1) ||
  { tail -20 "$out/cpack.log" >&2; e2e_fail "cpack failed"; }
setup=$out/packages/Framlet-$version-win32-setup.exe
[ -f "$setup" ] || e2e_fail "no $(basename "$setup") (made: $(ls "$out/packages"))"

export WINEPREFIX=$out/prefix
cp -a "$pristine" "$WINEPREFIX"
e2e_begin 1280x720x24
# Wine would mirror the Start-menu entry into the Linux desktop's menu of
# the user running the test: not here.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
export XDG_DATA_HOME=$out/xdg-data XDG_CONFIG_HOME=$out/xdg-config
drive_c=$WINEPREFIX/drive_c
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Framlet'
# The prefix's files but the user's temporary files: an uninstaller of
# NSIS runs from a copy of itself there, which leaves an empty folder.
prefix_files() {
  (cd "$drive_c" && find . -path './users/*/Temp' -prune -o -print | LC_ALL=C sort)
}
prefix_files >"$out/files-before.txt"

# Windows path $1 with its variables expanded, and as a path in the prefix.
windows_path() {
  # Wine quotes an argument with blanks, and echo shows the quotation marks.
  timeout 30 wine cmd /c echo "$1" 2>/dev/null | tr -d '\r"'
}
unix_path() {
  timeout 30 winepath -u "$1" 2>/dev/null
}

# The values of the uninstall key under $1 (HKLM or HKCU), one "NAME TYPE
# VALUE" a line; nothing when there is no key.
uninstall_values() {
  timeout 30 wine reg query "$1\\$uninstall_key" 2>/dev/null | tr -d '\r' |
    sed -n 's/^    \([A-Za-z]*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1 \2 \3/p'
}
# Checks an installation in Windows folder $1 with its key under $2 and its
# Start-menu entry $3.
expect_installed() {
  local folder=$1 root=$2 shortcut=$3 unix values expected name size
  unix=$(unix_path "$folder")
  expected=$(printf '%s\n' English.CHM Framlet.exe German.CHM LICENSE.txt README.txt Uninstall.exe)
  [ "$(ls "$unix" | LC_ALL=C sort)" = "$expected" ] ||
    e2e_fail "$folder holds:"$'\n'"$(ls "$unix")"
  cmp -s "$unix/Framlet.exe" "$build/src/main/Framlet.exe" || e2e_fail "the installed Framlet.exe is not the one built"
  for name in English.CHM German.CHM; do
    cmp -s "$unix/$name" "$build/src/main/$name" || e2e_fail "the installed $name is not the one built"
  done
  [ -f "$(unix_path "$shortcut")" ] || e2e_fail "no Start-menu entry $shortcut"
  grep -qaF "$folder\Framlet.exe" "$(unix_path "$shortcut")" || e2e_fail "the Start-menu entry does not start $folder\Framlet.exe"
  values=$(uninstall_values "$root")
  echo "$values" >"$out/uninstall-$root.txt"
  for expected in "DisplayName REG_SZ Framlet" "DisplayVersion REG_SZ $version" \
                  "Publisher REG_SZ Ostrowerk" "DisplayIcon REG_SZ $folder\\Framlet.exe,0" \
                  "InstallLocation REG_SZ $folder" "UninstallString REG_SZ \"$folder\\Uninstall.exe\"" \
                  "QuietUninstallString REG_SZ \"$folder\\Uninstall.exe\" /S"; do
    grep -qxF -- "$expected" <<<"$values" || e2e_fail "the uninstall key under $root lacks $expected:"$'\n'"$values"
  done
  # In KiB: about the size of the installed files.
  size=$(sed -n 's/^EstimatedSize REG_DWORD 0x\([0-9a-f]*\)$/\1/p' <<<"$values")
  [ -n "$size" ] || e2e_fail "the uninstall key under $root has no EstimatedSize"
  size=$((16#$size))
  expected=$(du -sk --apparent-size "$unix" | cut -f1)
  [ "$size" -ge $((expected * 9 / 10)) ] && [ "$size" -le $((expected * 11 / 10 + 4)) ] ||
    e2e_fail "EstimatedSize is $size KiB, the files take $expected KiB"
}
# Runs the key's quiet uninstall command as the list of installed programs
# does and waits up to 60 seconds for the uninstaller's copy to finish:
# the folder, the key and the entry gone.
uninstall_quietly() {
  local root=$1 folder=$2 shortcut=$3 command deadline
  command=$(uninstall_values "$root" | sed -n 's/^QuietUninstallString REG_SZ //p')
  [ -n "$command" ] || e2e_fail "no QuietUninstallString under $root"
  # "PROGRAM" ARGUMENTS, split as the system does before it starts PROGRAM.
  [[ $command =~ ^\"([^\"]+)\"\ *(.*)$ ]] || e2e_fail "QuietUninstallString is not \"PROGRAM\" ARGUMENTS: $command"
  # shellcheck disable=SC2086  # the arguments, split at blanks
  timeout 60 wine "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} >"$out/uninstall.log" 2>&1 ||
    e2e_fail "the uninstall command failed"
  deadline=$((SECONDS + 60))
  while [ -e "$(unix_path "$folder")" ] || [ -e "$(unix_path "$shortcut")" ] ||
        [ -n "$(uninstall_values "$root")" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "60 s after the uninstall $folder, its entry or key remain"
    sleep 0.5
  done
}
# Nothing of setup's is left: the files are those of before but for $1
# (paths under C:\, one a line), and no key names Framlet.
expect_clean() {
  local kept=$1
  prefix_files >"$out/files-after.txt"
  { cat "$out/files-before.txt"; printf '%s\n' "$kept"; } | LC_ALL=C sort -u >"$out/files-expected.txt"
  diff "$out/files-expected.txt" "$out/files-after.txt" >"$out/files.diff" ||
    e2e_fail "after the uninstall the prefix's files differ (< missing, > left):"$'\n'"$(cat "$out/files.diff")"
  # The registry's files are written when the server ends.
  timeout 20 wineserver -k 2>/dev/null || true
  timeout 20 wineserver -w 2>/dev/null || true
  ! grep -i -n 'framlet' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" >"$out/keys-left.txt" ||
    e2e_fail "the registry still names Framlet:"$'\n'"$(cat "$out/keys-left.txt")"
  wineserver -p30
}

# --- silently, for all users -------------------------------------------------
timeout 120 wine "$setup" /S || e2e_fail "the silent setup failed"
folder='C:\Program Files\Framlet'
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Framlet.lnk'
expect_installed "$folder" HKLM "$shortcut"
[ -z "$(uninstall_values HKCU)" ] || e2e_fail "the installation for all users wrote a key under HKCU"

# The installed program grabs a region and writes its settings at its end.
FRAMLET_EXE=$(unix_path "$folder\\Framlet.exe")
pictures=$drive_c/grabs
e2e_write_settings $'PictureFilePath=C:\\grabs\\\nSavePngFile=1\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nCopyToClipboard=0\nTerminateAfterCopy=1'
settings_before=$(md5sum <"$E2E_SETTINGS")
$CONVERT -size 1280x720 -seed 5 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
e2e_screenshot "$E2E_OUT/desktop.png"
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the installed program shows no frozen desktop"
timeout 10 xdotool mousemove 40 30 mousedown 1 mousemove 140 80 mousemove 239 129
sleep 0.3
timeout 10 xdotool mouseup 1
e2e_wait_for_framlet_exit 60
[ -f "$pictures/0001.png" ] || e2e_fail "the installed program wrote no 0001.png"
$CONVERT "$E2E_OUT/desktop.png" -crop 200x100+40+30 +repage "$E2E_OUT/expected.png"
difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/0001.png")
[ "$difference" = 0 ] || e2e_fail "0001.png differs from the region in $difference pixels"
[ "$(md5sum <"$E2E_SETTINGS")" != "$settings_before" ] || e2e_fail "the installed program did not write its settings"
cp "$E2E_SETTINGS" "$out/settings.ini"

uninstall_quietly HKLM "$folder" "$shortcut"
cmp -s "$E2E_SETTINGS" "$out/settings.ini" || e2e_fail "the uninstall changed the settings file"
# What stays: the picture and the settings file with their folders.
kept=$(for path in ./grabs/0001.png "./$(realpath -m --relative-to="$drive_c" "$E2E_SETTINGS")"; do
         while [ "$path" != . ]; do echo "$path"; path=$(dirname "$path"); done
       done)
expect_clean "$kept"

# --- with its windows, in German, for the user alone ---------------------------
# The texts of the setup's visible windows; waits up to 30 s for one that
# shows $1.
wait_for_page() {
  local text=$1 deadline=$((SECONDS + 30)) texts
  while :; do
    texts=$(e2e_window_texts)
    grep -qF -- "$text" <<<"$texts" && return 0
    [ $SECONDS -lt $deadline ] || e2e_fail "no setup page shows '$text':"$'\n'"$texts"
    sleep 0.5
  done
}
LC_ALL=de_DE.UTF-8 timeout 120 wine "$setup" /CurrentUser >"$out/setup-de.log" 2>&1 &
setup_pid=$!
E2E_PIDS+=("$setup_pid")
# Welcome, licence and folder, each left with its default button; the
# progress page moves on to the last page by itself.
for page in 'Willkommen' 'Lizenzabkommen' 'Zielverzeichnis' 'wird abgeschlossen'; do
  wait_for_page "$page"
  e2e_screenshot "$out/setup-de-$(tr -c 'A-Za-z\n' - <<<"$page").png"
  sleep 0.5
  timeout 10 xdotool key Return
done
wait "$setup_pid" || e2e_fail "the setup in German ended with a failure"
folder=$(windows_path '%LOCALAPPDATA%\Programs\Framlet')
shortcut=$(windows_path '%APPDATA%\Microsoft\Windows\Start Menu\Programs\Framlet.lnk')
expect_installed "$folder" HKCU "$shortcut"
[ -z "$(uninstall_values HKLM)" ] || e2e_fail "the installation for the user wrote a key under HKLM"
uninstall_quietly HKCU "$folder" "$shortcut"
expect_clean "$kept"
# The server goes before its prefix: one whose prefix is gone cannot be
# found to be stopped, and it would keep the test's output open.
timeout 20 wineserver -k 2>/dev/null || true
timeout 20 wineserver -w 2>/dev/null || true
rm -rf "$WINEPREFIX"
echo "win32 setup installs and grabs: ok"
