#!/usr/bin/env bash
# framlet without an X11 display: a message on stderr, exit status 1, and
# nothing else happens (no settings folder, no picture folder). Also where
# DISPLAY names a socket that accepts and never answers: the program gives
# up after a few seconds with the same message.
# Usage: no_display.sh FRAMLET
set -uo pipefail
home=$(mktemp -d)
silent=
trap '[ -z "$silent" ] || kill "$silent" 2>/dev/null; rm -rf "$home"' EXIT
fail() { echo "no_display: $*" >&2; exit 1; }
# A display whose socket accepts and never answers: a listening socket in
# the abstract namespace, where libxcb looks first, that nobody reads.
silent_display=$((4000 + $$ % 1000))
while [ -e /tmp/.X11-unix/X$silent_display ] || grep -q "@/tmp/.X11-unix/X$silent_display\$" /proc/net/unix; do
  silent_display=$((silent_display + 7))
done
perl -MIO::Socket::UNIX -e 'my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Listen => 8,
  Local => "\0/tmp/.X11-unix/X$ARGV[0]") or die "$!"; sleep 120' "$silent_display" &
silent=$!
for _ in $(seq 100); do grep -q "@/tmp/.X11-unix/X$silent_display\$" /proc/net/unix && break; sleep 0.05; done
grep -q "@/tmp/.X11-unix/X$silent_display\$" /proc/net/unix || fail "the silent display was not made"
for display in "" ":987" ":$silent_display"; do
  started=$SECONDS
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
      timeout 30 "$1" 2>"$home/err"
  else
    env -u WAYLAND_DISPLAY DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/config" \
      timeout 30 "$1" 2>"$home/err"
  fi
  status=$?
  [ "$status" -eq 1 ] || fail "DISPLAY='$display': exit status $status, expected 1"
  [ $((SECONDS - started)) -le 10 ] || fail "DISPLAY='$display': took $((SECONDS - started)) s"
  grep -q "X11 display" "$home/err" || fail "DISPLAY='$display': no message on stderr: $(cat "$home/err")"
  [ ! -e "$home/config" ] || fail "DISPLAY='$display': a settings folder was made"
done
echo "no_display: ok"
