#!/bin/sh
# The story of `make bench`, played by its autoplay from a fresh record: headless through all the
# missions, then drawn (offscreen, the software renderer) through the first two. Wall time, CPU
# and peak memory of each, the headless run's summary, and whether the drawn run played the same
# road as the headless one (the same mission lines).
#
#   bench/story.sh [GLOAMHALL_BINARY] [SEED]
set -e
bin=${1:-build-bench/gloamhall}
seed=${2:-1}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1

# One run: its lines in $out/NAME.txt, its figures in $out/NAME.time.
run() {
    name=$1
    shift
    /usr/bin/time -f '%e %U %S %M' -o "$out/$name.time" "$bin" "$@" --seed "$seed" >"$out/$name.txt" 2>/dev/null
}
figures() {
    awk -v what="$2" '{ printf "| %s | %.0f s | %.0f s | %.0f MB |\n", what, $1, $2 + $3, $4 / 1024 }' "$out/$1.time"
}

run headless --autoplay --headless
run drawn --autoplay --through 1 --software
echo "The story by its autoplay, seed $seed:"
echo
echo "| run | wall | CPU | peak memory |"
echo "|---|---|---|---|"
figures headless "headless, every mission"
figures drawn "drawn (software renderer), missions 0-1"
echo
grep '^story: ' "$out/headless.txt"
grep -c '^mission ' "$out/headless.txt" | sed 's/$/ mission lines/'
if [ "$(grep '^mission [01]:' "$out/headless.txt")" = "$(grep '^mission [01]:' "$out/drawn.txt")" ]; then
    echo "the drawn run played the headless run's first two missions"
else
    echo "the drawn run played another road:"
    grep '^mission ' "$out/drawn.txt"
    exit 1
fi
