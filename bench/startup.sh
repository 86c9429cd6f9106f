#!/bin/sh
# Start-up: the time from starting the game to its first screen (the log's "Main: stage height"
# line, which the first frame follows), in RUNS launches of each binary taken in turn so that
# a busy machine weighs on all alike; the median of each, in ms. ARGS go to every launch
# (`--software` or `--gl` to skip the GL probe).
#
#   bench/startup.sh RUNS BINARY... [-- ARGS...]
set -e
runs=$1
shift
bins=
while [ $# -gt 0 ] && [ "$1" != "--" ]; do bins="$bins $1"; shift; done
[ "$1" = "--" ] && shift
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 python3 - "$runs" "$*" $bins <<'PY'
import statistics, subprocess, sys, tempfile, time
runs, args, bins = int(sys.argv[1]), sys.argv[2].split(), sys.argv[3:]
times = {b: [] for b in bins}
with tempfile.TemporaryDirectory() as data:
    for _ in range(runs):
        for b in bins:
            start = time.monotonic()
            game = subprocess.Popen([b, *args, "--save-dir", data], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True)
            for line in game.stderr:
                if line.startswith("Main: stage height"):
                    times[b].append((time.monotonic() - start) * 1000)
                    break
            game.terminate()
            game.wait()
for b in bins:
    t = times[b]
    print(f"{b}: first screen after {statistics.median(t):.0f} ms (median of {len(t)}; "
          f"{min(t):.0f} to {max(t):.0f})" if t else f"{b}: no first screen")
PY
