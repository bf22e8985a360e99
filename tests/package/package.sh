#!/usr/bin/env bash
# The Debian package: CPack builds it, its files lie where Debian puts a game's, its library
# dependencies are computed, desktop-file-validate, appstreamcli and lintian find no fault,
# the manual page names every option of --help, and the game unpacked from it starts from
# another working folder, finds its data with no option, and plays 60 frames offscreen.
set -euo pipefail
bindir=$(cd "$1" && pwd)
src=${BLASTWICK_SOURCE_DIR:?}
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$bindir" --target package >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "the package was not built"; }
version=$(sed -n 's/.*kGameVersion\[\] = "\(.*\)".*/\1/p' "$src/app/version.h")
deb="$bindir/blastwick_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no $deb: $(ls "$bindir"/*.deb 2>/dev/null)"

[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "version $(dpkg-deb -f "$deb" Version)"
[[ "$(dpkg-deb -f "$deb" Section)" == "games" ]] || fail "section $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libc6 libsdl2-2.0-0 libopenal1 libalut0 libopengl0 libglu1-mesa libjpeg62-turbo \
  libfreetype6 libfontconfig1 fonts-dejavu-core libgl1; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
expected=(/usr/games/blastwick /usr/games/blastwick_d /usr/games/blastwick_b
  /usr/games/blastwick-inspect
  /usr/share/games/blastwick/textures.txt /usr/share/games/blastwick/DATA/
  /usr/share/games/blastwick/buz1a.las
  /usr/share/applications/org.blastwick.Blastwick.desktop
  /usr/share/applications/org.blastwick.Blastwick.Editor.desktop
  /usr/share/metainfo/org.blastwick.Blastwick.metainfo.xml
  /usr/share/man/man6/blastwick.6.gz /usr/share/man/man6/blastwick_d.6.gz
  /usr/share/man/man6/blastwick_b.6.gz /usr/share/man/man6/blastwick-inspect.6.gz
  /usr/share/doc/blastwick/copyright /usr/share/doc/blastwick/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/org.blastwick.Blastwick.png")
done
for f in "${expected[@]}"; do grep -qxF "$f" "$work/files" || fail "the package has no $f"; done
# Nothing but those places and the folders that lead to them.
places='/usr/(games|share/(games/blastwick|applications|metainfo|icons/hicolor|man/man6|doc/blastwick))/'
parents='/(usr/(share/((doc|games|icons|man)/)?)?)?'
stray=$(grep -Ev "^($places|$parents\$)" "$work/files" || true)
[[ -z $stray ]] || fail "files outside the game's places: $stray"

dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr

said=$(desktop-file-validate "$root"/share/applications/*.desktop 2>&1) || fail "desktop-file-validate: $said"
[[ -z $said ]] || fail "desktop-file-validate: $said"
for entry in "$root"/share/applications/*.desktop; do
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [[ -f "$root/share/icons/hicolor/48x48/apps/$icon.png" ]] || fail "$entry names icon $icon, not installed"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [[ -x "$root/games/$program" ]] || fail "$entry starts $program, not installed"
done
said=$(appstreamcli validate --no-net "$root/share/metainfo/org.blastwick.Blastwick.metainfo.xml" 2>&1) ||
  fail "appstreamcli: $said"
grep -q "release version=\"$version\"" "$root/share/metainfo/org.blastwick.Blastwick.metainfo.xml" ||
  fail "the metadata's releases lack $version"
zcat "$root/share/doc/blastwick/changelog.gz" | head -1 | grep -qF "blastwick ($version)" ||
  fail "the changelog does not start with $version"

# Errors fail; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 ||
  { cat "$work/lintian"; fail "lintian found errors"; }
cat "$work/lintian"

# Every line of --help, as the manual page shows it.
LC_ALL=C MANWIDTH=200 man -l "$root/share/man/man6/blastwick.6.gz" >"$work/page" 2>/dev/null
"$root/games/blastwick" --help | sed -n 's/^  \(-[^ ]*\( [A-Z][A-Z]*\)\?\)  *\(.*\)$/\1\t\3/p' >"$work/options"
[[ -s $work/options ]] || fail "--help lists no options"
while IFS=$'\t' read -r option meaning; do
  grep -qF -- "$option" "$work/page" && grep -qF -- "$meaning" "$work/page" ||
    fail "the manual page lacks '$option' ($meaning)"
done <"$work/options"

for program in blastwick blastwick_d blastwick_b blastwick-inspect; do
  [[ "$("$root/games/$program" --version)" == "$program $version" ]] ||
    fail "$program --version: $("$root/games/$program" --version)"
done

# From an unrelated working folder, with no user data folder, nothing on the command line but
# what keeps it headless and short.
mkdir -p "$work/elsewhere" "$work/xdg" "$work/home"
cd "$work/elsewhere"
set +e
XDG_DATA_HOME="$work/xdg" HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_NO_SIGNAL_HANDLERS=1 \
  timeout -k 5 120 "$root/games/blastwick" --windowed --no-sound --frames 60 \
  --dump-state "$work/state" >"$work/out" 2>"$work/err"
rc=$?
set -e
[[ $rc -eq 0 ]] || fail "the unpacked game exited $rc: $(cat "$work/err")"
grep -q '^frames 60$' "$work/state" || fail "it did not play 60 frames: $(cat "$work/state")"
echo "ok"
