# The native program's files, shared by the libraries that run `framlet`
# (tests/linux-e2e on X11, tests/wayland-e2e): its settings file, its end,
# and the picture files of a grab beside what the project's encoders write
# for the same region. They use scenario.sh's e2e_fail and
# e2e_pixel_difference, settings_section.sh's e2e_section, and the library's
# E2E_OUT, CONVERT, XDG_CONFIG_HOME, FRAMLET_PID and FRAMLET_ENCODE.

# The program's settings file, as the program finds it.
e2e_settings_file() {
  echo "$XDG_CONFIG_HOME/Ostrowerk/Framlet/Framlet.ini"
}

# Replaces the settings file: the keys of an ordinary quiet run (not the
# first, no sound, no painted cursor, no delay, no end after a grab, no
# magnifier), with the KEY=VALUE lines of $1 ([General]) and $2 ([Magnifier])
# put in place of the same keys.
e2e_write_settings() {
  E2E_SETTINGS=$(e2e_settings_file)
  mkdir -p "$(dirname "$E2E_SETTINGS")"
  {
    e2e_section General $'FirstRun=0\nSoundOn=0\nShowCursor=0\nDelayTime=0\nTerminateAfterCopy=0' "${1:-}"
    echo
    e2e_section Magnifier 'Visible=0' "${2:-}"
  } >"$E2E_SETTINGS"
}

# Waits up to $1 seconds for the program and everything holding its output
# to end; fails unless it ends with 0 and its output's pipe closed.
e2e_wait_for_framlet_exit() {
  local seconds=$1 deadline
  deadline=$((SECONDS + seconds))
  while [ ! -f "$E2E_OUT/framlet.closed" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "framlet (or what it left running) still holds its output after $seconds s"
    sleep 0.1
  done
  wait "$FRAMLET_PID" || e2e_fail "framlet ended with a failure (see $E2E_OUT/framlet.log)"
}

# Waits up to $2 seconds for file $1 (the program writes each file under a
# temporary name first: once there, it is whole).
e2e_wait_for_file() {
  local deadline=$((SECONDS + $2))
  until [ -f "$1" ]; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# Writes the four files Framlet writes for region picture $1 (any format
# ImageMagick reads) into folder $2, by the project's encoders in the order
# a grab uses them.
e2e_expected_files() {
  local region=$1 folder=$2 extension
  [ -x "${FRAMLET_ENCODE:-}" ] || e2e_fail "no framlet-encode (FRAMLET_ENCODE)"
  mkdir -p "$folder"
  $CONVERT "$region" -depth 8 "$folder/region.ppm"
  for extension in bmp gif jpg png; do
    "$FRAMLET_ENCODE" "$extension" "$folder/region.ppm" "$folder/0001.$extension" ||
      e2e_fail "framlet-encode could not write 0001.$extension"
  done
}

# The four files of a grab in folder $3 hold region $2 (WxH+X+Y) of screen
# picture $1: the same bytes as the project's encoders give for it, and a
# PNG equal to it pixel for pixel. The files are kept in the output folder.
e2e_expect_grab_files() {
  local picture=$1 region=$2 folder=$3 extension difference
  $CONVERT "$picture" -crop "$region" +repage "$E2E_OUT/expected.png"
  e2e_expected_files "$E2E_OUT/expected.png" "$E2E_OUT/expected"
  for extension in bmp gif jpg png; do
    [ -f "$folder/0001.$extension" ] || e2e_fail "no 0001.$extension in the picture folder"
    cmp -s "$E2E_OUT/expected/0001.$extension" "$folder/0001.$extension" ||
      e2e_fail "0001.$extension has other bytes than the encoders give for the region"
  done
  difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$folder/0001.png")
  [ "$difference" = 0 ] || e2e_fail "0001.png differs from the region in $difference pixels"
  cp "$folder"/0001.* "$E2E_OUT/"
}
