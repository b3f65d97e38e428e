#!/usr/bin/env bash
# What can go wrong with the desktop portal ends the program with a clear
# message, a failure status and nothing written: an answer that is not a
# PNG, a picture whose size fits no output scale, a file that is not a
# local file, a portal that never answers (10 s), no portal on the bus, and
# no session bus at all.
# Usage: portal_faults.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"
source "$(dirname "$0")/portal_lib.sh"

e2e_begin 1920x1080 1920x1080
pictures=$HOME/grabs
mkdir -p "$pictures" "$HOME/portal"
e2e_write_settings "PictureFilePath=$pictures/"$'\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=1\nTerminateAfterCopy=1'
echo 'not a picture' >"$HOME/portal/text.png"
$CONVERT -size 1920x1080 xc:navy "$HOME/portal/small.png"
chown -R $E2E_USER:$E2E_USER "$HOME/portal"

run_fault() {
  local pattern=$1 seconds=$2
  shift 2
  e2e_start_portal "$@"
  FRAMLET_CAPTURE=portal e2e_start_framlet_afresh
  e2e_expect_refusal "$pattern" "$seconds" "$pictures"
  e2e_stop_portal
}
run_fault 'is not a PNG' 20 --picture "$HOME/portal/text.png"
run_fault '1920 x 1080 pixels, which fits no scale' 20 --picture "$HOME/portal/small.png"
run_fault 'no local file' 20 --uri "https://localhost/desktop.png"
run_fault 'within 10 s' 30 --silent

# A bus without the portal, and none at all: the refusal names both.
bus=$XDG_RUNTIME_DIR/bare-bus
cat >"$E2E_OUT/bare-bus.conf" <<CONFIG
<busconfig>
  <type>session</type>
  <listen>unix:path=$bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONFIG
chmod 644 "$E2E_OUT/bare-bus.conf"
E2E_PIDS+=("$(e2e_as_user dbus-daemon --config-file="$E2E_OUT/bare-bus.conf" --fork --print-pid)")
DBUS_SESSION_BUS_ADDRESS=unix:path=$bus FRAMLET_CAPTURE=portal e2e_start_framlet_afresh
e2e_expect_refusal 'org.freedesktop.portal.Desktop' 20 "$pictures"
DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/no-bus FRAMLET_CAPTURE=portal e2e_start_framlet_afresh
e2e_expect_refusal 'no D-Bus session bus' 20 "$pictures"
echo "portal faults: ok"
