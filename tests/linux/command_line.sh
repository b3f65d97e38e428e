#!/usr/bin/env bash
# framlet's command line: --help and --version answer on standard output
# and exit 0, any other argument is refused with exit status 2, as are two
# faces at once; a face without its display says so and exits 1. None of
# them touches the desktop or makes a settings folder.
# Usage: command_line.sh FRAMLET
set -uo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "command_line: $*" >&2; exit 1; }
check() {  # ARGUMENT STATUS STREAM PATTERN
  local argument=$1 want=$2 stream=$3 pattern=$4 status
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
    "$program" "$argument" >"$home/out" 2>"$home/err"
  status=$?
  [ "$status" -eq "$want" ] || fail "'$argument': exit status $status, expected $want"
  grep -q -- "$pattern" "$home/$stream" || fail "'$argument': no \"$pattern\" on std$stream: $(cat "$home/out" "$home/err")"
  [ ! -e "$home/config" ] || fail "'$argument': a settings folder was made"
}
program=$1
check --help 0 out "Usage: framlet"
check -h 0 out "Usage: framlet"
check --version 0 out "^framlet [0-9][0-9.]*$"
check --help 0 out "--wayland"
check --frobnicate 2 err 'unknown argument "--frobnicate"'
check picture.png 2 err 'unknown argument "picture.png"'
[ ! -s "$home/out" ] || fail "a refused argument wrote to stdout"
check2() {  # STATUS PATTERN ARGUMENT...
  local want=$1 pattern=$2 status
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$home" HOME="$home" \
    XDG_CONFIG_HOME="$home/config" "$program" "$@" >"$home/out" 2>"$home/err"
  status=$?
  [ "$status" -eq "$want" ] || fail "'$*': exit status $status, expected $want"
  grep -q -- "$pattern" "$home/err" || fail "'$*': no \"$pattern\" on stderr: $(cat "$home/err")"
  [ ! -e "$home/config" ] || fail "'$*': a settings folder was made"
}
check2 2 'conflicting argument "--wayland"' --x11 --wayland
check2 1 'no Wayland compositor answers at "wayland-0"' --wayland
check2 1 'no X11 display' --x11
echo "command_line: ok"
