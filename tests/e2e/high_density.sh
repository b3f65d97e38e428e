#!/usr/bin/env bash
# At 200 % (192 dpi, the prefix's LogPixels) the popup menu's pictures are
# drawn 32 pixels large with detail finer than the blocks of an enlarged
# 16-pixel picture, the picture-folder hint panel is twice as high and level
# with its item, the magnifier's labels grow onto two rows below the view,
# which stays 264 pixels wide, the grab hint grows, and the frozen desktop
# is the desktop pixel for pixel. Screenshots for the eye: menu.png,
# grab-hint.png. A prefix of the scenario's own keeps the density away from
# the other scenarios.
# Usage: high_density.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_use_own_prefix
e2e_begin 1920x1080x24
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  e2e_fail "could not set the prefix's density"
e2e_write_settings $'CopyToClipboard=1' $'Visible=1\nLeft=1200\nTop=200'
e2e_check_high_density_run
echo "high density: ok"
