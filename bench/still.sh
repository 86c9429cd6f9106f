#!/bin/sh
# The still screens of `make bench`: the splash and menu, the big map, a mission's map and a
# paused room, each run alone for SECONDS on the real clock as a player's session runs
# (`--real-seconds`: a frame drawn only when something on the stage changed), on each renderer;
# one line per screen that showed, with its frames drawn, the share of a frame they drew on
# average (a frame is drawn again only where it changed), its CPU as a share of one core, and
# the same after its first 3 s (its opening: pictures decoded, a slide drawn whole); each run's
# last frame, drawn in parts, is checked against the same frame drawn whole. The runs are in a
# real window, on an X server of their own (Xvfb), where one is installed; else on SDL's
# offscreen driver, whose GL window is a pbuffer that keeps its pixels by itself.
#
#   bench/still.sh [GLOAMHALL_BINARY] [SECONDS]
set -e
bin=${1:-build-bench/gloamhall}
seconds=${2:-20}
video=offscreen
if command -v Xvfb >/dev/null; then
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$number" 2>/dev/null &
    server=$!
    trap 'kill $server 2>/dev/null; rm -f "$number"' EXIT
    while [ ! -s "$number" ] && kill -0 $server 2>/dev/null; do sleep 0.1; done
    if [ -s "$number" ]; then
        export DISPLAY=":$(head -n1 "$number")"
        video=x11
    fi
fi
echo "Still screens, $seconds s each on the real clock (LP_NUM_THREADS=1), on SDL's $video video driver:"
echo
echo "| screen | renderer | seconds | turns | frames drawn | share drawn | CPU, process | CPU, main thread | after its first 3 s: process (main thread) | peak memory | last frame against whole |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
for renderer in --gl --software; do
    for scene in "" StoryBigMap MapaQuest PauseScreen; do
        SDL_VIDEODRIVER=$video SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 \
            "$bin" $renderer ${scene:+--scene "$scene"} --real-seconds "$seconds" 2>/dev/null |
            awk -v renderer="${renderer#--}" '
                /^real run: peak memory/ { peak = $5 " MB"; next }
                /^real run: the frame drawn in parts against the whole: / {
                    check = $0; sub(/^real run: the frame drawn in parts against the whole: /, "", check); next
                }
                /^real run: [^ ]+: / && !/\(no screen\)/ {
                    name = $3; sub(/:$/, "", name)
                    settled = "-"
                    if (match($0, /after its first [0-9]+ s: cpu [0-9.]+ % \(process\), [0-9.]+ %/)) {
                        split(substr($0, RSTART, RLENGTH), f, " ")
                        settled = f[7] " % (" f[10] " %)"
                    }
                    line[++n] = sprintf("| %s | %s | %s | %s | %s | %s %% | %s %% | %s %% | %s |", name, renderer, $4,
                                        $6, $8, $22, $12, $18, settled)
                }
                END { for (i = 1; i <= n; ++i) print line[i] " " peak " | " check " |" }'
    done
done
