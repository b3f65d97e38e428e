#!/usr/bin/env bash
# The Debian package: framlet_<version>_<arch>.deb declares the libraries
# the program links, holds the program, its clipboard keeper, the help
# pages with their pictures, a desktop entry, icons and the software
# centre's entry under one id, and the program unpacked into a root of its
# own (dpkg-deb -x) runs from there and delivers a dragged region.
# Usage: deb_installs_and_grabs.sh BUILD_FOLDER OUTPUT_FOLDER VERSION
build=$1
E2E_OUT=$2
version=$3
source "$(dirname "$0")/../linux-e2e/linux_e2e_lib.sh"

packages=$E2E_OUT-packages
rm -rf "$packages"
mkdir -p "$packages"
(cd "$build" && cpack -G DEB -B "$packages" >"$packages/cpack.log" 2>&1) ||
  { tail -20 "$packages/cpack.log" >&2; e2e_fail "cpack failed"; }
deb=$packages/framlet_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || e2e_fail "no $(basename "$deb") (made: $(ls "$packages"))"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libxcb1 libxcb-shm0 libpng16-16 libjpeg62-turbo zlib1g; do
  grep -q "\b$library\b" <<<"$depends" || e2e_fail "Depends lacks $library: $depends"
done
# Loaded only when a sound plays, so named by hand rather than found.
dpkg-deb -f "$deb" Recommends | grep -q '\blibpulse0\b' || e2e_fail "Recommends lacks libpulse0"
# Qt's platform plugins are loaded, not linked: named by hand.
for plugins in qt6-qpa-plugins qt6-wayland; do
  grep -q "\b$plugins\b" <<<"$depends" || e2e_fail "Depends lacks $plugins: $depends"
done
root=$packages/root
dpkg-deb -x "$deb" "$root"
# The desktop entry, the icons and the software centre's entry share one id.
id=de.ostrowerk.framlet
entry=$root/usr/share/applications/$id.desktop
for file in usr/bin/framlet usr/libexec/framlet/framlet-clipboard-keeper \
            usr/libexec/framlet/framlet-wayland-clipboard-keeper \
            usr/share/framlet/help/en/index.html usr/share/framlet/help/de/index.html \
            usr/share/framlet/help/en/help.css usr/share/framlet/help/de/pictures/menu.png \
            usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/$id.png usr/share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$root/$file" ] || e2e_fail "the package lacks /$file"
done
grep -qx 'Exec=framlet' "$entry" || e2e_fail "the desktop entry does not start framlet"
grep -qx "Icon=$id" "$entry" || e2e_fail "the desktop entry does not name the icon $id"
[ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/48x48/apps/$id.png")" = 48x48 ] ||
  e2e_fail "the 48 x 48 icon has another size"

FRAMLET=$root/usr/bin/framlet
e2e_begin 1280x720x24
pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSavePngFile=1\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nCopyToClipboard=0\nTerminateAfterCopy=1'
$CONVERT -size 1280x720 -seed 5 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
e2e_screenshot "$E2E_OUT/desktop.png"
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the installed program shows no frozen desktop"
e2e_drag 40 30 239 129
e2e_wait_for_framlet_exit 60
[ -f "$pictures/0001.png" ] || e2e_fail "the installed program wrote no 0001.png"
$CONVERT "$E2E_OUT/desktop.png" -crop 200x100+40+30 +repage "$E2E_OUT/expected.png"
difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/0001.png")
[ "$difference" = 0 ] || e2e_fail "0001.png differs from the region in $difference pixels"
echo "deb installs and grabs: ok"
