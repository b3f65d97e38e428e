#!/usr/bin/env bash
# Runs a program with DISPLAY set to an Xvfb of its own (1920 x 1080 x 24),
# which ends with it. Usage: run_on_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail
runtime=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT
# -displayfd: the server picks a free display number and writes it here.
exec 3>"$runtime/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$runtime/display" ] && break
  sleep 0.05
done
[ -s "$runtime/display" ] || { cat "$runtime/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$runtime/display")
export XDG_RUNTIME_DIR=$runtime
"$@"
