#!/usr/bin/env bash
# With SoundOn, the sound server plays the program's sounds: a DelayTime of 2
# ticks twice (1000 Hz, 100 ms), the frozen desktop beeps (1200 Hz, 200 ms)
# and a grab clicks (500 Hz, 2 ms); nothing sounds before the countdown.
# A capture sound chosen from the user's sound folder plays from its .wav
# file instead of the beep. Recorded from a null sink of the scenario's own.
# Usage: sounds.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

# Records one run with the settings $1 (a grab ends it) into $2.tones, then
# checks the tones against the "HERTZ MILLISECONDS" words that follow.
heard_in_run() {
  local settings=$1 name=$2
  shift 2
  e2e_write_settings "$settings"
  e2e_start_recording "$E2E_OUT/$name.raw"
  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
  sleep 0.5
  e2e_drag 100 100 299 199
  e2e_wait_for_framlet_exit 60
  e2e_stop_recording
  e2e_expect_tones "$E2E_OUT/$name.raw" "$name" "$@"
}

e2e_begin 1280x720x24
e2e_start_sound_server
e2e_set_root xc:gray50
grab_settings=$'SoundOn=1\nCopyToClipboard=1\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nSavePngFile=0\nTerminateAfterCopy=1'

heard_in_run "$grab_settings"$'\nDelayTime=2' beeps "1000 100" "1000 100" "1200 200" "500 2"

sounds=$XDG_DATA_HOME/Ostrowerk/Framlet/sounds
mkdir -p "$sounds"
"$E2E_TONE_WAVE" 700 300 "$sounds/Chime.wav"
heard_in_run "$grab_settings"$'\nDelayTime=0\nSoundFileName=Chime.wav' sound_file "700 300" "500 2"
