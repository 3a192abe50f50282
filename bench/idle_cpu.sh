#!/bin/sh
# Idle cost of the window: 10 s under a virtual display, and the CPU time the
# game used (all its threads). "gallery": the widget gallery, where only the
# star moves; "play": layer 1 with seed 7, where the tower bricks breathe.
# Usage: bench/idle_cpu.sh [path/to/brickwave] [gallery|play] [width] [height]
set -eu
game=${1:-build/bench/brickwave}
scene=${2:-gallery}
width=${3:-540}
height=${4:-960}
case "$scene" in
    play) args="--scene game --layer 1 --seed 7" ;;
    *) args="--scene $scene" ;;
esac
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# shellcheck disable=SC2086
xvfb-run -a -s "-screen 0 1200x2000x24" /usr/bin/time -f "cpu %U user + %S sys seconds over %e s (%P of one core)" \
    timeout -s INT 10 "$game" $args --data-dir "$data/game" --width "$width" --height "$height" \
    >/dev/null 2>"$data/err" || true
grep "^cpu" "$data/err"
