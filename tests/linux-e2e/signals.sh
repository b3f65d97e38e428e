#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP while a grab's files are being written: the
# program finishes them (no temporary file is left, each file holds the
# bytes the encoders give), its windows go, and it ends by that signal.
# Usage: signals.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
FRAMLET_ENCODE=$2
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 2560x1440x24
pictures=$HOME/grabs
# Noise, which compresses slowly: the PNG takes a while.
$CONVERT -size 2560x1440 -seed 3 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 2550 1430
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"
region=2521x1401+20+20

number=0
for signal in TERM INT HUP; do
  number=$((number + 1))
  rm -rf "$pictures"
  e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=0\nTerminateAfterCopy=0'
  timeout 120 "$FRAMLET" >"$E2E_OUT/framlet-$signal.log" 2>&1 &
  program=$!
  E2E_PIDS+=("$program")
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
  # timeout's child, the program itself.
  pid=$(pgrep -P "$program" | head -n1)
  [ -n "$pid" ] || e2e_fail "no framlet process under timeout"
  e2e_drag 20 20 2540 1420
  deadline=$((SECONDS + 30))
  until compgen -G "$pictures/*.tmp" >/dev/null; do
    [ $SECONDS -lt $deadline ] || e2e_fail "no file was being written after the drag"
    sleep 0.005
  done
  kill -s "$signal" "$pid"
  status=0
  wait "$program" || status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] ||
    e2e_fail "after SIG$signal the program ended with status $status (see $E2E_OUT/framlet-$signal.log)"
  left=$(cd "$pictures" && ls -A | tr '\n' ' ')
  [ "$left" = '0001.bmp 0001.gif 0001.jpg 0001.png ' ] || e2e_fail "after SIG$signal the picture folder holds '$left'"
  if [ $number = 1 ]; then
    e2e_expect_grab_files "$E2E_OUT/desktop.png" "$region" "$pictures"
  else
    for extension in bmp gif jpg png; do
      cmp -s "$E2E_OUT/0001.$extension" "$pictures/0001.$extension" ||
        e2e_fail "after SIG$signal 0001.$extension is not whole"
    done
  fi
  [ -z "$(xdotool search --onlyvisible --classname '^framlet$' 2>/dev/null)" ] ||
    e2e_fail "a window of the program is still there after SIG$signal"
  echo "SIG$signal while writing: files finished, program ended by the signal"
done
echo "signals: ok"
