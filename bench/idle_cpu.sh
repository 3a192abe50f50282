#!/bin/sh
# Idle cost of the window under a virtual display: the CPU time the game used
# (all its threads) over 10 s once it has settled (BW_IDLE_SETTLE seconds after
# the start, 8 by default), and over its whole run. "gallery": the widget gallery, where only the
# star moves; "play": layer 1 with seed 7 on a fresh data folder (start-up, the
# login and guide pops opening); "towers": layer 2 with seed 7 after a headless
# login, so that nothing covers the board and only the tower bricks breathe.
# Usage: bench/idle_cpu.sh [path/to/brickwave] [gallery|play|towers] [width] [height]
set -eu
game=${1:-build/bench/brickwave}
scene=${2:-gallery}
width=${3:-540}
height=${4:-960}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
case "$scene" in
    play) args="--scene game --layer 1 --seed 7" ;;
    towers)
        args="--scene game --layer 2 --seed 7"
        printf '%s\n' '{"cmd":"frames","n":30}' \
            '{"cmd":"click","path":"Canvas/Pop/LoginPanel(Clone)/Toggle"}' \
            '{"cmd":"click","path":"Canvas/Pop/LoginPanel(Clone)/LoginBtn"}' '{"cmd":"frames","n":30}' \
            '{"cmd":"click","path":"SdkAccountSheet/Panel/LoginBtn"}' '{"cmd":"frames","n":60}' \
            '{"cmd":"prefs.flush"}' '{"cmd":"quit"}' |
            "$game" --headless --drive --seed 7 --data-dir "$data/game" >/dev/null 2>&1
        ;;
    *) args="--scene $scene" ;;
esac
settle=${BW_IDLE_SETTLE:-8}
# The game's CPU seconds (user + system, all its threads) from /proc.
cat >"$data/measure.sh" <<'SCRIPT'
cpu() { awk -v tick="$(getconf CLK_TCK)" '{ printf "%.2f", ($14 + $15) / tick }' "/proc/$1/stat"; }
"$@" & pid=$!
sleep "$SETTLE"
a=$(cpu $pid)
sleep 10
b=$(cpu $pid)
kill -TERM $pid
wait $pid || true
echo "settled $a $b"
SCRIPT
# Whole process from its start (start-up and whatever opens first), then 10 s
# once it has settled (the idle figure).
# shellcheck disable=SC2086
SETTLE=$settle xvfb-run -a -s "-screen 0 1200x2000x24" /usr/bin/time -f "cpu %U user + %S sys seconds over %e s (%P of one core)" \
    sh "$data/measure.sh" "$game" $args --data-dir "$data/game" --width "$width" --height "$height" \
    >"$data/out" 2>"$data/err" || true
grep "^cpu" "$data/err" | sed "s/^cpu/whole run: cpu/"
awk '/^settled/ { printf "idle: %.2f CPU-s over 10 s, after %s s to settle\n", $3 - $2, "'"$settle"'" }' "$data/out"
grep -o "first frame shown [0-9]* ms" "$data/game/brickwave.log" || true
