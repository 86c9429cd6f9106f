#!/bin/sh
# The still screens of `make bench`: the splash and menu, the big map, a mission's map and a
# paused room, each run alone for SECONDS on the real clock as a player's session runs
# (`--real-seconds`: a frame drawn only when something on the stage changed), on each renderer;
# one line per screen that showed, with its frames drawn and its CPU as a share of one core.
#
#   bench/still.sh [GLOAMHALL_BINARY] [SECONDS]
set -e
bin=${1:-build-bench/gloamhall}
seconds=${2:-20}
echo "Still screens, $seconds s each on the real clock (LP_NUM_THREADS=1):"
echo
echo "| screen | renderer | seconds | turns | frames drawn | CPU, process | CPU, main thread | peak memory |"
echo "|---|---|---|---|---|---|---|---|"
for renderer in --gl --software; do
    for scene in "" StoryBigMap MapaQuest PauseScreen; do
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 \
            "$bin" $renderer ${scene:+--scene "$scene"} --real-seconds "$seconds" 2>/dev/null |
            awk -v renderer="${renderer#--}" '
                /^real run: peak memory/ { peak = $5 " MB"; next }
                /^real run: [^ ]+: / && !/\(no screen\)/ {
                    name = $3; sub(/:$/, "", name)
                    line[++n] = sprintf("| %s | %s | %s | %s | %s | %s %% | %s %% |", name, renderer, $4, $6, $8,
                                        $12, $18)
                }
                END { for (i = 1; i <= n; ++i) print line[i] " " peak " |" }'
    done
done
