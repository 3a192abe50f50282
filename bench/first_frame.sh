#!/bin/sh
# Time from start to the first frame of layer 1 in a window under a virtual
# display, as the game logs it: once with an empty raster cache (cold), then
# three times with the cache that run left (warm).
# Usage: bench/first_frame.sh [path/to/brickwave] [width] [height]
set -eu
game=${1:-build/bench/brickwave}
width=${2:-540}
height=${3:-960}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
    rm -rf "$work/game"
    XDG_CACHE_HOME="$work/cache" xvfb-run -a -s "-screen 0 1200x2000x24" \
        "$game" --scene game --layer 1 --seed 7 --data-dir "$work/game" --width "$width" --height "$height" \
        --frames 3 >/dev/null 2>&1 || true
    grep -o "first frame shown [0-9]* ms" "$work/game/brickwave.log" | grep -o "[0-9]*"
}
echo "cold: $(run) ms"
for i in 1 2 3; do echo "warm: $(run) ms"; done
