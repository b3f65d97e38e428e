#!/usr/bin/env bash
# A settings file saved by a Windows editor as "Unicode" text (UTF-16, little
# and big endian, with its byte-order mark) is read for what it says: no
# first-run help opens, and at the end it is rewritten as UTF-8 with every
# value (the picture folder with its umlaut, German, the BMP target) and the
# section the program does not know.
# Usage: settings_unicode.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin 1920x1080x24
e2e_set_root xc:black

for encoding in UTF-16LE UTF-16BE; do
  e2e_write_settings $'Language=1\nSaveBmpFile=1\nDelayTime=0\nPictureFilePath=C:\\framlet-größe\\'
  printf '[Notizen]\r\nSchlüssel=Wert\r\n' >>"$E2E_SETTINGS"
  cp "$E2E_SETTINGS" "$E2E_OUT/settings-utf8.ini"
  { [ $encoding = UTF-16LE ] && printf '\xFF\xFE' || printf '\xFE\xFF'
    iconv -f UTF-8 -t $encoding "$E2E_OUT/settings-utf8.ini"; } >"$E2E_SETTINGS"
  cp "$E2E_SETTINGS" "$E2E_OUT/settings-$encoding.ini"

  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "$encoding: the frozen desktop did not appear"
  sleep 2
  # A file read as something else would be a first run: the help would open.
  ! pgrep -af 'hh\.exe' >/dev/null || e2e_fail "$encoding: the first-run help opened"
  e2e_screenshot "$E2E_OUT/$encoding.png"
  timeout 10 xdotool key Escape
  e2e_wait_for_framlet_exit 30

  written=$E2E_OUT/written-$encoding.ini
  cp "$E2E_SETTINGS" "$written"
  [ "$(head -c 3 "$written")" = '[Ge' ] || e2e_fail "$encoding: the rewritten file does not start with [General]"
  ! tr -d '\r' <"$written" | grep -qaP '\x00' || e2e_fail "$encoding: the rewritten file holds NUL bytes"
  iconv -f UTF-8 -t UTF-8 "$written" >/dev/null 2>&1 || e2e_fail "$encoding: the rewritten file is not UTF-8"
  text=$(tr -d '\r' <"$written")
  for line in '[General]' FirstRun=0 Language=1 SaveBmpFile=1 'PictureFilePath=C:\framlet-größe\' \
      '[Magnifier]' Visible=0 '[Notizen]' 'Schlüssel=Wert'; do
    grep -qxF -- "$line" <<<"$text" || e2e_fail "$encoding: the rewritten file lacks $line (see $written)"
  done
done
echo "settings unicode: ok"
