# Shared helpers of the end-to-end scenarios: an X server of the scenario's
# own, Framlet.exe under Wine, screenshots. Every wait is bounded.
# Needs: WINEPREFIX (the tests' prefix), FRAMLET_EXE, E2E_OUT (output folder).

set -euo pipefail

CONVERT=/usr/bin/convert  # ImageMagick; `convert` alone may be another tool
E2E_WINDOW_CLASS='framlet.exe'  # the program's windows, for xdotool
source "$(dirname "${BASH_SOURCE[0]}")/../support/scenario.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/settings_section.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/sound_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/density_checks.sh"
E2E_WINDOW_MANAGER=  # openbox, or empty on a bare X server

# Wine's programs end with their server, also when a scenario fails; a
# prefix of the scenario's own goes with them.
e2e_cleanup_more() {
  if [ -n "${WINEPREFIX:-}" ]; then
    timeout 20 wineserver -k 2>/dev/null || true
    timeout 20 wineserver -w 2>/dev/null || true
  fi
  if [ -n "${E2E_OWN_PREFIX:-}" ]; then rm -rf "$E2E_OWN_PREFIX" "$E2E_OWN_PREFIX.lock"; fi
}

# A copy of the tests' Wine prefix for a scenario that changes what a prefix
# holds (the screen's density), so that no other scenario meets the change;
# exports WINEPREFIX. Call before e2e_begin.
e2e_use_own_prefix() {
  E2E_OWN_PREFIX=$E2E_OUT.wineprefix
  rm -rf "$E2E_OWN_PREFIX"
  mkdir -p "$(dirname "$E2E_OWN_PREFIX")"
  flock -w 600 "$WINEPREFIX.lock" cp -a "$WINEPREFIX" "$E2E_OWN_PREFIX" ||
    e2e_fail "could not copy the Wine prefix $WINEPREFIX"
  export WINEPREFIX=$E2E_OWN_PREFIX
}

# Starts an X server with two monitors and exports DISPLAY: the primary
# 1920 x 1080 and, left of it, a 1280 x 1024 one whose top edges line up
# (Windows sees the virtual desktop from (-1280, 0) to (1920, 1080)). Xvfb
# shows Wine a single monitor whatever its screens, so this is Xorg with the
# dummy driver, its outputs placed with xrandr.
e2e_start_two_monitors() {
  local numberFile=$E2E_OUT/display-number config=$E2E_OUT/xorg.conf
  mkdir -p "$E2E_OUT"
  rm -f "$numberFile"
  cat >"$config" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3200 1080
  EndSubSection
EndSection
CONF
  Xorg -displayfd 3 -config "$config" -logfile "$E2E_OUT/xorg.log" -noreset -nolisten tcp \
    3>"$numberFile" >"$E2E_OUT/xorg.out" 2>&1 &
  E2E_PIDS+=($!)
  e2e_use_display_from "$numberFile" "Xorg (see $E2E_OUT/xorg.log)"
  timeout 10 xrandr --addmode DUMMY1 1280x1024 &&
    timeout 10 xrandr --fb 3200x1080 --output DUMMY0 --mode 1920x1080 --pos 1280x0 --primary \
      --output DUMMY1 --mode 1280x1024 --pos 0x0 ||
    e2e_fail "xrandr could not place the two monitors on $DISPLAY"
  # Wine reads the outputs without asking the server to probe them; until a
  # client has asked for the monitors, it would find the second one off.
  timeout 10 xrandr --listmonitors | grep -qx 'Monitors: 2' ||
    e2e_fail "the X server on $DISPLAY does not show two monitors"
}

# A scenario's start: an empty output folder, its X server (`two-monitors`,
# or Xvfb with the screen size $1), the window manager (unless $2 is `bare`:
# an X server without one, where Wine draws the frames itself) and Wine.
e2e_begin() {
  rm -rf "$E2E_OUT"
  mkdir -p "$E2E_OUT"
  if [ "$1" = two-monitors ]; then e2e_start_two_monitors; else e2e_start_xvfb "$1"; fi
  E2E_WINDOW_MANAGER=openbox
  if [ "${2:-}" = bare ]; then E2E_WINDOW_MANAGER=; else e2e_start_window_manager; fi
  e2e_start_wine
}

# Keeps one wineserver for the whole scenario, so each start of a program
# does not pay for a new one.
e2e_start_wine() {
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32
  [ -f "$WINEPREFIX/system.reg" ] || e2e_fail "no Wine prefix at $WINEPREFIX: run scripts/setup"
  # One scenario at a time in the prefix, also across build folders and
  # ctest runs: its wineserver and desktop belong to one X display.
  exec 8>"$WINEPREFIX.lock"
  flock -w 600 8 || e2e_fail "the Wine prefix $WINEPREFIX stays busy"
  timeout 20 wineserver -k 2>/dev/null || true
  timeout 20 wineserver -w 2>/dev/null || true
  wineserver -p30 8>&-
  # Windows managed by the window manager, or, on a bare server, frames
  # Wine draws itself (and the scenarios can click).
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
    /d "$([ -n "$E2E_WINDOW_MANAGER" ] && echo Y || echo N)" /f >/dev/null 2>&1 ||
    e2e_fail "could not set how Wine's windows are managed"
  # Wine's desktop process paints the root window when it starts; let that
  # happen before the scenario paints its own desktop.
  timeout 60 wine cmd /c exit >/dev/null 2>&1 || e2e_fail "wine does not run"
}

# Sets the root window to a colour (`xc:black`) or an image of the screen's
# size; the picture is kept as $E2E_OUT/root.png.
e2e_set_root() {
  $CONVERT -size "$(e2e_screen_size)" "$1" "$E2E_OUT/root.png"
  # display returns non-zero after setting the root window; the screenshot
  # tells whether it worked.
  timeout 20 display -window root "$E2E_OUT/root.png" || true
}

# Shows an image in a window of its own at +x+y; sets E2E_LAST_PID.
e2e_show_image() {
  local image=$1 x=$2 y=$3 title=$4
  display -geometry "+$x+$y" -title "$title" "$image" &
  E2E_LAST_PID=$!
  E2E_PIDS+=("$E2E_LAST_PID")
  e2e_wait_for_window "^$title\$" 20 >/dev/null || e2e_fail "the image window $title did not appear"
}

# Starts Framlet.exe; sets FRAMLET_PID.
e2e_start_framlet() {
  timeout 120 wine "$FRAMLET_EXE" >"$E2E_OUT/framlet.log" 2>&1 &
  FRAMLET_PID=$!
  E2E_PIDS+=("$FRAMLET_PID")
}

# Waits up to $1 seconds for Framlet.exe to end; fails unless it ends with 0.
e2e_wait_for_framlet_exit() {
  local seconds=$1 deadline status=0
  deadline=$((SECONDS + seconds))
  while kill -0 "$FRAMLET_PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || e2e_fail "Framlet.exe still runs after $seconds s"
    sleep 0.2
  done
  wait "$FRAMLET_PID" || status=$?
  [ "$status" = 0 ] || e2e_fail "Framlet.exe ended with status $status"
}

# True when log $1 holds the line $2 exactly (Windows programs end their
# lines with CR LF).
e2e_has_line() {
  tr -d '\r' <"$1" 2>/dev/null | grep -qxF -- "$2"
}

# Waits up to $3 seconds for log $1 to hold the line $2.
e2e_expect_line() {
  local log=$1 line=$2 seconds=${3:-10} deadline
  deadline=$((SECONDS + seconds))
  until e2e_has_line "$log" "$line"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "no line '$line' in $log"
    sleep 0.1
  done
}

# The program's settings file in the prefix's application-data folder, as a
# Linux path.
e2e_settings_file() {
  local appdata
  appdata=$(timeout 30 wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
  [ -n "$appdata" ] || e2e_fail "no %APPDATA% in the Wine prefix"
  echo "$(timeout 30 winepath -u "$appdata" 2>/dev/null)/Ostrowerk/Framlet/Framlet.ini"
}

# Replaces the settings file: the keys of an ordinary quiet run (not the
# first, no sound, no painted cursor, no delay, no end after a grab, no
# magnifier), with the KEY=VALUE lines of $1 ([General]) and $2 ([Magnifier])
# put in place of the same keys. Lines end in CR LF, as the program writes.
e2e_write_settings() {
  E2E_SETTINGS=$(e2e_settings_file)
  mkdir -p "$(dirname "$E2E_SETTINGS")"
  {
    e2e_section General $'FirstRun=0\nSoundOn=0\nShowCursor=0\nDelayTime=0\nTerminateAfterCopy=0' "${1:-}"
    echo
    e2e_section Magnifier 'Visible=0' "${2:-}"
  } | sed 's/$/\r/' >"$E2E_SETTINGS"
}

# A point on the title bar of window $1, $2 pixels right of its client
# area's left edge: the window manager's title bar above the client area,
# or, on a bare server, the caption Wine draws at the window's top.
e2e_title_bar_point() {
  local id=$1 dx=$2 x y top
  read -r x y < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
  top=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
  if [ -n "$top" ] && [ "$top" -gt 0 ]; then
    echo "$((x + dx)) $((y - top / 2))"
  else
    echo "$((x + dx)) $((y + 10))"
  fi
}

# The texts of the visible windows, as tools/WindowTexts.cpp prints them.
e2e_window_texts() {
  timeout 30 wine "$E2E_TOOLS_DIR/WindowTexts.exe" 2>/dev/null | tr -d '\r'
}

# Waits up to $2 seconds for a visible window captioned $1 (a message box)
# and prints the texts of all windows then; fails when none appears.
e2e_wait_for_message_box() {
  local caption=$1 seconds=$2 deadline texts
  deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    texts=$(e2e_window_texts)
    if grep -qxF "window	$caption" <<<"$texts"; then
      echo "$texts"
      return 0
    fi
    sleep 0.5
  done
  e2e_fail "no message box captioned '$caption'"
}

# Presses the default button of the message box captioned $1 with Return,
# as a user would. On a bare server nothing activates the box, so it gets
# the keyboard focus first.
e2e_confirm_message_box() {
  local box
  if [ -z "$E2E_WINDOW_MANAGER" ]; then
    box=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$box" ] && timeout 10 xdotool windowfocus --sync "$box" || true
  fi
  timeout 10 xdotool key Return
}
