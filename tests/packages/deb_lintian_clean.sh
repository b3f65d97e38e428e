#!/usr/bin/env bash
# The Debian package as Debian's tools see it, made under a strict umask:
# lintian reports no error and no warning beyond the allow-list below (its
# checks cover ownership root:root, permissions 0755/0644, stripped
# programs, manual pages, copyright, changelog, the desktop entry), the
# manual pages render, the desktop entry and the software centre's entry
# validate, md5sums covers every file, each icon has the size of its
# folder, and the program exits 1 without a display as its manual page
# says.
# Usage: deb_lintian_clean.sh BUILD_FOLDER OUTPUT_FOLDER VERSION
# Exits 77 (skipped) when lintian is missing because this system's package
# sources have none; when they have one, scripts/setup should have
# installed it and its absence is a failure.
set -euo pipefail
build=$1 out=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

# Warnings a package built outside Debian's archive cannot avoid, each with
# its reason. (None so far: lintian checks only the .deb here, so nothing
# about uploads, signatures or source packages comes up.)
allowed_warnings=(
)

if ! command -v lintian >/dev/null; then
  candidate=$(apt-cache policy lintian 2>/dev/null | sed -n 's/^ *Candidate: *//p')
  if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
    echo "SKIP: lintian is not installed and no package source offers it"
    exit 77
  fi
  fail "lintian is missing although apt offers it ($candidate): run scripts/setup"
fi
for tool in desktop-file-validate appstreamcli man dpkg-deb identify; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup"
done

rm -rf "$out"
mkdir -p "$out"
# Under a strict umask, so a package whose permissions follow the builder's
# umask shows as one.
(umask 027 && cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
  { tail -20 "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$out/framlet_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") (made: $(ls "$out"))"

# --- lintian ------------------------------------------------------------
# Lines look like "W: framlet: tag-name [context]"; as root lintian also
# warns about running as root on stderr, which is not about the package.
lintian --fail-on none --pedantic -I "$deb" >"$out/lintian.txt" 2>"$out/lintian.stderr" ||
  { cat "$out/lintian.stderr" >&2; fail "lintian could not check the package"; }
cat "$out/lintian.txt"
problems=()
while read -r level _ tag _; do
  case $level in
    E:) problems+=("error $tag") ;;
    W:)
      allowed=no
      for entry in "${allowed_warnings[@]}"; do [ "$entry" = "$tag" ] && allowed=yes; done
      [ $allowed = yes ] || problems+=("warning $tag")
      ;;
  esac
done <"$out/lintian.txt"
[ ${#problems[@]} -eq 0 ] || fail "lintian: ${problems[*]}"

root=$out/root control=$out/control
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$control"

# --- manual pages ---------------------------------------------------------
for page in "usr/share/man/man1/framlet.1.gz NAME" "usr/share/man/de/man1/framlet.1.gz BEZEICHNUNG"; do
  read -r file heading <<<"$page"
  [ -f "$root/$file" ] || fail "the package lacks /$file"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/$file" 2>"$out/man.stderr") ||
    fail "man cannot render /$file: $(cat "$out/man.stderr")"
  [ ! -s "$out/man.stderr" ] || fail "man warns about /$file: $(cat "$out/man.stderr")"
  grep -q "^$heading" <<<"$text" || fail "/$file has no $heading section"
  grep -q "Ostrowerk/Framlet/Framlet.ini" <<<"$text" || fail "/$file does not name the settings file"
done

# --- desktop entry --------------------------------------------------------
id=de.ostrowerk.framlet
entry=$root/usr/share/applications/$id.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
for key in 'Name\[de\]' 'Comment\[de\]'; do
  grep -q "^$key=." "$entry" || fail "the desktop entry has no $key"
done

# --- the software centre's entry: appstreamcli finds nothing, not even
# pedantically; its id is the desktop entry's and the icons'; a release per
# entry of the changelog in its order, the newest the package's version;
# each screenshot a picture the tree keeps, of the size the entry states ----
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "the package lacks /usr/share/metainfo/$id.metainfo.xml"
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
! grep -q '^[EWIP]: ' <<<"$report" || fail "appstreamcli validate: $report"
grep -qx "  <id>$id</id>" "$metainfo" || fail "the software centre's entry is not $id"
grep -qx "  <launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the software centre's entry does not launch $id.desktop"
releases=$(sed -n 's/^ *<release version="\([^"]*\)".*/\1/p' "$metainfo")
entries=$(gzip -dc "$root/usr/share/doc/framlet/changelog.gz" | sed -n 's/^framlet (\([^)]*\)).*/\1/p')
[ "$releases" = "$entries" ] || fail "the releases are"$'\n'"$releases"$'\n'"the changelog's entries"$'\n'"$entries"
[ "$(head -n 1 <<<"$releases")" = "$version" ] || fail "the newest release is not $version"
screenshots=$(dirname "$0")/../../packaging/linux/screenshots
images=$(sed -n 's|^ *<image type="source" width="\([0-9]*\)" height="\([0-9]*\)"[^>]*>\(https://[^<]*\)</image>$|\1x\2 \3|p' "$metainfo")
[ "$(wc -l <<<"$images")" -ge 2 ] || fail "the software centre's entry has no screenshots at https addresses"
while read -r size url; do
  picture=$screenshots/${url##*/}
  [ -f "$picture" ] || fail "the screenshot $url is not one of $screenshots"
  [ "$(identify -format '%wx%h' "$picture")" = "$size" ] || fail "the screenshot $url is not $size"
done <<<"$images"

# --- md5sums: every file of the package, each sum right --------------------
[ -f "$control/md5sums" ] || fail "the package has no md5sums"
(cd "$root" && md5sum --check --quiet --strict "$control/md5sums") || fail "md5sums does not match the files"
listed=$(sed 's/^[0-9a-f]*  //' "$control/md5sums" | LC_ALL=C sort)
present=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$listed" = "$present" ] || fail "md5sums lists:"$'\n'"$listed"$'\n'"the package holds:"$'\n'"$present"

# --- icons: at least the 48 x 48 the desktop looks for first, each the size
# its folder names --------------------------------------------------------
icons=$(cd "$root/usr/share/icons/hicolor" && ls -d */apps/*.png)
grep -qx "48x48/apps/$id.png" <<<"$icons" || fail "no 48 x 48 icon $id.png: $icons"
! grep -qv "/$id.png\$" <<<"$icons" || fail "an icon of another name: $icons"
for icon in $icons; do
  size=${icon%%/*}
  [ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/$icon")" = "$size" ] ||
    fail "the icon in $size has another size"
done

# --- what the manual page promises without a display -----------------------
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/framlet" >/dev/null 2>"$out/no-display.stderr" || status=$?
[ "$status" = 1 ] || fail "framlet without a display exited with $status, not 1"
grep -q "DISPLAY" "$out/no-display.stderr" || fail "framlet without a display does not say why"

echo "deb lintian clean: ok"
