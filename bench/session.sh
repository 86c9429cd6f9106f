#!/bin/sh
# The story session of `make bench`: bench/session.taps played through the pointer from the
# splash (PLAY, a mission, the mode choice, an open room and a torch-lit one, zoom in and out,
# hints, the pause window, the result window, back to the map) with `--benchmark` on each
# renderer; per step, the longest frame from its tap to the next step (a screen change is timed
# in the step whose tap makes it), the memory at each step's end, then the session's peak memory.
#
#   bench/session.sh [GLOAMHALL_BINARY]
set -e
bin=${1:-build-bench/gloamhall}
here=$(dirname "$0")
echo "The story session (bench/session.taps, 80 s of virtual time, LP_NUM_THREADS=1), longest frame per step:"
echo
echo "| step | on top at its longest frame | opengles2 ms (process / main thread) | software ms (process / main thread) |"
echo "|---|---|---|---|"
gl=$(mktemp) sw=$(mktemp)
trap 'rm -f "$gl" "$sw"' EXIT
for renderer in gl software; do
    out=$gl
    [ $renderer = software ] && out=$sw
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 \
        "$bin" --$renderer --seed 1 --taps "$here/session.taps" --benchmark 80 2>/dev/null > "$out"
done
awk -F'"' '
    FNR == 1 { file++ }
    /^benchmark: step / {
        n = file == 1 ? ++a : ++b
        label[n] = $2
        split($3, w, " ")
        for (i = 1; i <= length(w); ++i) {
            if (w[i] == "longest") { process = w[i + 2]; on = w[i + 6]; sub(/\),?$/, "", on) }
            if (w[i] == "(main") thread = w[i - 2]
        }
        cell[file, n] = process " / " thread
        if (file == 1) top[n] = on
    }
    /^benchmark: worst frame after the first/ { for (i = 1; i <= NF; ++i) peak[file] = $NF }
    /^benchmark: longest frame of any step/ { split($0, w, " "); longest[file] = w[7] }
    END {
        for (i = 1; i <= a; ++i) printf "| %s | %s | %s | %s |\n", label[i], top[i], cell[1, i], cell[2, i]
        printf "| longest of any step | | %s | %s |\n", longest[1], longest[2]
    }' "$gl" "$sw"
echo
echo "Memory at the end of each step (resident MB, the most so far; the library's pictures in memory and the textures, MB):"
echo
echo "| step | opengles2 | software |"
echo "|---|---|---|"
awk -F'"' '
    FNR == 1 { file++ }
    /^benchmark: step / {
        n = file == 1 ? ++a : ++b
        label[n] = $2
        m = $3
        sub(/.*memory at its end /, "", m)
        sub(/ atlas pages\).*/, "", m)
        split(m, w, " ")  # N MB (peak P MB; pictures D MB in memory, T MB of textures, K
        cell[file, n] = w[1] " (" w[4] "); " w[7] ", " w[11]
    }
    END { for (i = 1; i <= a; ++i) printf "| %s | %s | %s |\n", label[i], cell[1, i], cell[2, i] }' "$gl" "$sw"
echo
for f in "$gl" "$sw"; do
    grep -h '^benchmark: worst frame' "$f" | sed 's/.*peak memory/peak memory/' |
        sed "s/^/$( [ "$f" = "$gl" ] && echo opengles2 || echo software ): /"
done
