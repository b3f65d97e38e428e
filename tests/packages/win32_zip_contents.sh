#!/usr/bin/env bash
# The Windows archive: Framlet-<version>-win32.zip unpacks into one folder
# holding the program, both help files, the README for Windows users and the
# licence, nothing else; the texts have Windows line ends, the README names
# what the program uses, and the program is the one built.
# Usage: win32_zip_contents.sh BUILD_FOLDER OUTPUT_FOLDER VERSION
set -euo pipefail
build=$1 out=$2 version=$3
rm -rf "$out"
mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G ZIP -B "$out" >"$out/cpack.log" 2>&1) || { tail -20 "$out/cpack.log" >&2; fail "cpack failed"; }
zip=$out/Framlet-$version-win32.zip
[ -f "$zip" ] || fail "no $(basename "$zip") (made: $(ls "$out"))"
folder=Framlet-$version-win32
expected=$(printf '%s\n' "$folder/English.CHM" "$folder/Framlet.exe" "$folder/German.CHM" \
  "$folder/LICENSE.txt" "$folder/README.txt")
actual=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the archive holds:"$'\n'"$actual"$'\n'"not:"$'\n'"$expected"

unzip -q "$zip" -d "$out/unpacked"
cmp -s "$out/unpacked/$folder/Framlet.exe" "$build/src/main/Framlet.exe" ||
  fail "Framlet.exe in the archive is not the one built"
for text in README.txt LICENSE.txt; do
  file=$out/unpacked/$folder/$text
  lines=$(wc -l <"$file")
  crlf=$(grep -c $'\r$' "$file" || true)
  [ "$lines" -gt 3 ] && [ "$lines" = "$crlf" ] || fail "$text does not end every line with CR LF"
done
grep -q "MIT License" "$out/unpacked/$folder/LICENSE.txt" || fail "LICENSE.txt is not the licence"
# The README tells a Windows user what the program reads and writes: every
# file of the archive, the settings file where Framlet.exe puts it, help on
# F1; and its version is the archive's.
readme=$(tr -d '\r' <"$out/unpacked/$folder/README.txt")
for text in "Framlet $version" 'Framlet.exe' 'English.CHM' 'German.CHM' 'LICENSE.txt' \
            '%APPDATA%\Ostrowerk\Framlet\Framlet.ini' 'F1' 'Picture file path' 'Esc'; do
  grep -qF -- "$text" <<<"$readme" || fail "README.txt does not mention $text"
done
! grep -q '@[A-Z_]*@' <<<"$readme" || fail "README.txt has an unreplaced variable"
for chm in English.CHM German.CHM; do
  [ "$(head -c 4 "$out/unpacked/$folder/$chm")" = ITSF ] || fail "$chm is not a compiled help file"
done
echo "win32 zip: ok"
