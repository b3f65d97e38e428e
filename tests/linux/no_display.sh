#!/usr/bin/env bash
# framlet without an X11 display: a message on stderr, exit status 1, and
# nothing else happens (no settings folder, no picture folder).
# Usage: no_display.sh FRAMLET
set -uo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "no_display: $*" >&2; exit 1; }
for display in "" ":987"; do
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" "$1" 2>"$home/err"
  else
    env DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/config" "$1" 2>"$home/err"
  fi
  status=$?
  [ "$status" -eq 1 ] || fail "DISPLAY='$display': exit status $status, expected 1"
  grep -q "X11 display" "$home/err" || fail "DISPLAY='$display': no message on stderr: $(cat "$home/err")"
  [ ! -e "$home/config" ] || fail "DISPLAY='$display': a settings folder was made"
done
echo "no_display: ok"
