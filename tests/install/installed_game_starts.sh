#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program the way
# a player's copy starts: from its prefix, with a clean environment, without the
# source tree. Usage: installed_game_starts.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root/usr" >/dev/null

share="$root/usr/share"
for file in bin/brickwave share/brickwave/config/build.json share/brickwave/Jsons/Bricks.json \
    share/applications/brickwave.desktop share/metainfo/example.brickwave.Brickwave.metainfo.xml \
    share/icons/hicolor/scalable/apps/brickwave.svg share/icons/hicolor/48x48/apps/brickwave.png \
    share/icons/hicolor/256x256/apps/brickwave.png; do
  [ -s "$root/usr/$file" ] || { echo "not installed: $file"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/brickwave.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/example.brickwave.Brickwave.metainfo.xml"
fi

run() { env -i HOME="$root/home" PATH=/usr/bin:/bin "$root/usr/bin/brickwave" "$@"; }
version=$(run --version)
echo "$version"
[[ $version == "brickwave "*"(build "*")" ]] || { echo "unexpected --version: $version"; exit 1; }

run --headless --seconds 2 --data-dir "$root/data"
[ -s "$root/data/prefs.sqlite" ] || { echo "the installed game wrote no preferences store"; exit 1; }
grep -q "assets from $share/brickwave" "$root/data/brickwave.log" ||
  { echo "the installed game did not use its installed assets:"; grep -i assets "$root/data/brickwave.log"; exit 1; }
echo "installed game ran from $root/usr"
