# X11 steps shared by both end-to-end libraries (tests/e2e for Framlet.exe
# under Wine, tests/linux-e2e for framlet): the window manager, finding
# windows, screenshots and waiting for one. They use scenario.sh's e2e_fail
# and E2E_PIDS, and the library's E2E_OUT and E2E_WINDOW_CLASS (the pattern
# of the program's window class for xdotool).

# Waits for the X server just started to write its display number into $1,
# then exports DISPLAY; $2 names the server and its log for the failure.
e2e_use_display_from() {
  local numberFile=$1 what=$2 i
  for i in $(seq 1 100); do
    [ -s "$numberFile" ] && break
    sleep 0.1
  done
  [ -s "$numberFile" ] || e2e_fail "$what did not start"
  export DISPLAY=:$(head -n 1 "$numberFile")
}

# Starts Xvfb on a free display number (screen size $1) and exports DISPLAY.
e2e_start_xvfb() {
  local size=${1:-1920x1080x24} numberFile=$E2E_OUT/display-number
  mkdir -p "$E2E_OUT"
  rm -f "$numberFile"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$numberFile" >"$E2E_OUT/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_use_display_from "$numberFile" "Xvfb (see $E2E_OUT/xvfb.log)"
  timeout 10 xdpyinfo >/dev/null || e2e_fail "Xvfb on $DISPLAY does not answer"
}

# Users always have a window manager: openbox, started once the server
# runs; it waits until openbox manages the screen. On a loaded machine
# openbox now and then gives up on a server that has just started: it is
# started again, up to three times.
e2e_start_window_manager() {
  local attempt i openbox
  for attempt in 1 2 3; do
    openbox --sm-disable >>"$E2E_OUT/openbox.log" 2>&1 &
    openbox=$!
    E2E_PIDS+=($openbox)
    for i in $(seq 1 300); do  # bounded generously: a loaded machine
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$openbox" 2>/dev/null || break
      sleep 0.1
    done
  done
  e2e_fail "openbox did not start (see $E2E_OUT/openbox.log)"
}

e2e_screen_size() {
  xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) .*/\1/p'
}

# Prints the id of the program's first visible window that covers the whole
# screen (the frozen desktop); waits up to $1 seconds.
e2e_wait_for_main_window() {
  local seconds=$1 deadline id size
  size=$(e2e_screen_size)
  deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    for id in $(xdotool search --onlyvisible --classname "$E2E_WINDOW_CLASS" 2>/dev/null); do
      if xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}' |
         grep -qx "$size"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}

# Prints the id of the first visible window whose name matches; waits up to
# $2 seconds.
e2e_wait_for_window() {
  local pattern=$1 seconds=$2 deadline id
  deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

e2e_screenshot() {
  # The PNG at zlib's fastest level: at import's own it took most of a
  # screenshot's half second or more.
  timeout 30 import -window root -define png:compression-level=1 "$1"
}

# Takes screenshots until one equals $1 (up to $2 seconds); the last one is
# kept as $3.
e2e_wait_for_screen() {
  local expected=$1 seconds=$2 shot=$3 deadline difference
  deadline=$((SECONDS + seconds))
  while :; do
    e2e_screenshot "$shot"
    difference=$(e2e_pixel_difference "$expected" "$shot")
    [ "$difference" = 0 ] && return 0
    [ $SECONDS -lt $deadline ] || break
    sleep 0.3
  done
  echo "screen differs from $expected in $difference pixels (see $shot)" >&2
  return 1
}
