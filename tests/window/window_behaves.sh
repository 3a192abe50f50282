#!/usr/bin/env bash
# Opens the game's window on a virtual 1600 x 1200 display with a remembered window.json of
# 1700 x 3000 and checks what the desktop sees: the window inside the display at the
# remembered shape, its icon set, and a hang-up that ends it cleanly (exit 0, the store
# closed without a write-ahead log). Usage: window_behaves.sh GAME [ICON_FROM]
# ICON_FROM: the folder the log must say the icon came from.
set -euo pipefail
game=$1
icon_from=${2:-}
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

command -v Xvfb >/dev/null && command -v xwininfo >/dev/null && command -v xprop >/dev/null ||
  { echo "Xvfb, xwininfo and xprop are needed (scripts/bootstrap installs xvfb and x11-utils)"; exit 1; }
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

data="$work/data"
mkdir -p "$data"
echo '{"width":1700,"height":3000}' >"$data/window.json"
HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" \
  "$game" --data-dir "$data" --seconds 120 >"$work/out" 2>&1 &
pid=$!

geometry=
for _ in $(seq 600); do
  geometry=$(xwininfo -root -tree 2>/dev/null | grep '"Brickwave"' | grep -o '[0-9]*x[0-9]*+-\?[0-9]*+-\?[0-9]*' | head -1) || true
  [ -n "$geometry" ] && grep -q "first frame shown" "$data/brickwave.log" 2>/dev/null && break
  sleep 0.1
done
fail() { echo "$1"; cat "$work/out"; kill "$pid" 2>/dev/null; exit 1; }
[ -n "$geometry" ] || fail "no window appeared"
echo "window at $geometry"
[ "$geometry" = "680x1200+460+0" ] || fail "the remembered 1700 x 3000 window should open at 680x1200+460+0, not $geometry"

id=$(xwininfo -root -tree | grep '"Brickwave"' | awk '{print $1}' | head -1)
icon=$(xprop -id "$id" _NET_WM_ICON)
[[ $icon == *"Icon (64 x 64)"* ]] || fail "the window has no 64 x 64 icon (_NET_WM_ICON)"
if [ -n "$icon_from" ]; then
  grep -q "window icon from $icon_from" "$data/brickwave.log" ||
    fail "the icon did not come from $icon_from: $(grep -i icon "$data/brickwave.log")"
fi

kill -HUP "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "a hang-up should end the game with 0, not $status"
[ ! -e "$data/prefs.sqlite-wal" ] || fail "the store was left with its write-ahead log"
echo "window fitted, icon set, hang-up ended cleanly"
