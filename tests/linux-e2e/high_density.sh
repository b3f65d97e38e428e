#!/usr/bin/env bash
# At 200 % (Xft.dpi 192) the popup menu's pictures are drawn 32 pixels large
# with detail finer than the blocks of an enlarged 16-pixel picture, the
# picture-folder hint panel is twice as high and level with its item, the
# magnifier's labels grow onto two rows below the view, which stays 264
# pixels wide, the grab hint grows, and the frozen desktop is the desktop
# pixel for pixel. Screenshots for the eye: menu.png, grab-hint.png.
# Usage: high_density.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1920x1080x24
printf 'Xft.dpi: 192\n' | timeout 10 xrdb -merge || e2e_fail "xrdb could not set Xft.dpi"
e2e_write_settings $'CopyToClipboard=1' $'Visible=1\nLeft=1200\nTop=200'
e2e_check_high_density_run
echo "high density: ok"
