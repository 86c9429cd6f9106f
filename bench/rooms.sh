#!/bin/sh
# The rooms' benchmark of `make bench`: every hidden-object room class the launcher knows
# (HO.SceneHO_N and the torch-lit HO.SceneHO_N_hide, so rooms registered later join by
# themselves) runs `--benchmark 10` alone, in the pictures mode of mission 1 (no first-mission
# tutorials over the room), on the opengles2 renderer with llvmpipe on one thread; one table of
# the medians per frame follows, with the straight-SDL floor the launcher measures after the run:
# the room's last frame as the renderer sent it to SDL, issued again for as many frames, and the
# room's time over it. Then each class again on the software renderer: a table of its CPU and
# draw runs per frame (mean and the most in one frame) and its peak memory.
#
#   bench/rooms.sh [GLOAMHALL_BINARY] [SECONDS]
set -e
bin=${1:-build-bench/gloamhall}
seconds=${2:-10}
# An unknown name makes the launcher list every name it knows.
names=$("$bin" --scene '?' 2>&1 | sed -n 's/.*the known ones: //p' | tr ' ' '\n' | grep '^HO\.SceneHO_' | sort -t_ -k2,2n -k3) || true
if [ -z "$names" ]; then
    echo "rooms.sh: $bin lists no room classes" >&2
    exit 1
fi
echo "Each room class alone, $seconds s of virtual time (opengles2, LP_NUM_THREADS=1), medians per frame:"
echo
echo "| room class | CPU ms per frame (process) | main thread | draw runs per frame | straight-SDL floor (process) | floor main thread | x floor (process) | x floor (main thread) |"
echo "|---|---|---|---|---|---|---|---|"
for name in $names; do
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 \
        "$bin" --gl --scene "$name" --mode 0 --mission 1 --benchmark "$seconds" 2>/dev/null |
        awk -v name="${name#HO.}" '
            /^benchmark: SceneHO_/ {
                shown = $2; sub(/:$/, "", shown); process = ""
                for (i = 1; i <= NF; ++i) {
                    if ($i == "median" && process == "") process = $(i + 1)
                    else if ($i == "median") main = $(i + 1)
                    if ($i == "runs" && $(i + 1) == "per" && $(i + 2) == "frame:") runs = $(i + 3)
                }
                found = 1
            }
            /^benchmark: floor of / {
                for (i = 1; i <= NF; ++i) {
                    if ($i == "median" && floor == "") floor = $(i + 1)
                    else if ($i == "median") floorMain = $(i + 1)
                    if ($(i + 1) == "x" && ratio == "") ratio = $i
                    else if ($(i + 1) == "x") ratioMain = $i
                }
            }
            END {
                if (!found) { printf "| %s | no figures | | | | | | |\n", name; exit }
                label = shown == name ? name : name " (shows " shown ")"
                if (floor == "") floor = "not measured"
                printf "| %s | %s | %s | %s | %s | %s | %s | %s |\n", label, process, main, runs, floor, floorMain,
                    ratio, ratioMain
            }'
done
echo
echo "Each room class alone, $seconds s of virtual time (software renderer), medians per frame:"
echo
echo "| room class | CPU ms per frame (process) | main thread | draw runs per frame (most in a frame) | fill per frame | peak memory |"
echo "|---|---|---|---|---|---|"
for name in $names; do
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 \
        "$bin" --software --scene "$name" --mode 0 --mission 1 --benchmark "$seconds" 2>/dev/null |
        awk -v name="${name#HO.}" '
            /^benchmark: SceneHO_/ {
                shown = $2; sub(/:$/, "", shown); process = ""
                for (i = 1; i <= NF; ++i) {
                    if ($i == "median" && process == "") process = $(i + 1)
                    else if ($i == "median") main = $(i + 1)
                    if ($i == "runs" && $(i + 1) == "per" && $(i + 2) == "frame:") {
                        runs = $(i + 3); most = $(i + 5); sub(/\)[,]?$/, "", most)
                    }
                    if ($i == "fill") fill = $(i + 1) " " $(i + 2)
                }
                sub(/,$/, "", fill)
                found = 1
            }
            /peak memory/ { peak = $NF; if (peak == "MB") peak = $(NF - 1) " MB"; else peak = peak }
            END {
                if (!found) { printf "| %s | no figures | | | | |\n", name; exit }
                label = shown == name ? name : name " (shows " shown ")"
                printf "| %s | %s | %s | %s (%s) | %s | %s |\n", label, process, main, runs, most, fill, peak
            }'
done
