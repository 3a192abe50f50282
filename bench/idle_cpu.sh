#!/bin/sh
# Idle cost of the window: opens the gallery under a virtual display for 10 s
# with nothing moving on screen but the star, and prints the CPU time used.
# Usage: bench/idle_cpu.sh [path/to/brickwave] [scene]
set -eu
game=${1:-build/bench/brickwave}
scene=${2:-gallery}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a -s "-screen 0 1200x2000x24" /usr/bin/time -f "cpu %U user + %S sys seconds over %e s (%P of one core)" \
    timeout -s INT 10 "$game" --scene "$scene" --data-dir "$data" --width 540 --height 960 >/dev/null 2>"$data/err" || true
grep "^cpu" "$data/err"
