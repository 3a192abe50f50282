#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program the way
# a player's copy starts: from its prefix, with a clean environment, without the
# source tree; then opens its window, which must show the installed icon.
# Usage: installed_game_starts.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root/usr" >/dev/null

share="$root/usr/share"
app=example.brickwave.brickwave
for file in games/brickwave share/brickwave/config/build.json share/brickwave/Jsons/Bricks.json \
    share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
    share/icons/hicolor/scalable/apps/brickwave.svg share/icons/hicolor/48x48/apps/brickwave.png \
    share/icons/hicolor/64x64/apps/brickwave.png share/icons/hicolor/256x256/apps/brickwave.png \
    share/man/man6/brickwave.6.gz share/doc/brickwave/copyright share/doc/brickwave/changelog.gz; do
  [ -s "$root/usr/$file" ] || { echo "not installed: $file"; exit 1; }
done
# Each fixed-size icon is a PNG of its size (the width and height words of its header).
for size in 16 24 32 48 64 128 256 512; do
  png="$share/icons/hicolor/${size}x${size}/apps/brickwave.png"
  header=$(od -An -tx1 -j12 -N12 "$png" | tr -d ' \n')
  [ "$header" = "$(printf '49484452%08x%08x' "$size" "$size")" ] ||
    { echo "$png is not a $size x $size PNG: $header"; exit 1; }
done
# The manual page renders without a warning, the way lintian reads it.
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$share/man/man6/brickwave.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "the manual page has faults: $warnings"; exit 1; }
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/$app.desktop"
fi
if command -v appstreamcli >/dev/null; then
  # Only information notes pass (the validator does not know the example domain of the id).
  report=$(appstreamcli validate --no-net --pedantic "$share/metainfo/$app.metainfo.xml") ||
    { echo "$report"; exit 1; }
  echo "$report"
  if grep -q '^[EWP]:' <<<"$report"; then echo "the AppStream file has warnings or pedantic notes"; exit 1; fi
fi

run() { env -i HOME="$root/home" PATH=/usr/bin:/bin "$root/usr/games/brickwave" "$@"; }
version=$(run --version)
echo "$version"
[[ $version == "brickwave "*"(build "*")" ]] || { echo "unexpected --version: $version"; exit 1; }

run --headless --seconds 2 --data-dir "$root/data"
[ -s "$root/data/prefs.sqlite" ] || { echo "the installed game wrote no preferences store"; exit 1; }
grep -q "assets from $share/brickwave" "$root/data/brickwave.log" ||
  { echo "the installed game did not use its installed assets:"; grep -i assets "$root/data/brickwave.log"; exit 1; }
echo "installed game ran from $root/usr"

"$(dirname "$0")/../window/window_behaves.sh" "$root/usr/games/brickwave" "$share/icons/hicolor/64x64/apps"
