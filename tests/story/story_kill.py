#!/usr/bin/env python3
"""The story autoplay killed at random points of a run that keeps its record, and started again.

After every kill the record on disk must be whole (it parses, in the game's format) and never
behind what the last check saw: the missions reached and every mission's score only go up. Once
the kills are done, one more run must complete the story up to the mission asked for.

usage: story_kill.py GAME KILLS THROUGH SEED
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile

RECORD = "Gloamhall31"
FORMAT = "Gloamhall3-save"


def progress(folder):
    """The record's progress, or None when no record was written yet; fails on a damaged one."""
    path = os.path.join(folder, RECORD)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        record = json.loads(text)
    except ValueError as e:
        sys.exit(f"damaged record ({e}): {text[:200]!r}")
    if record.get("format") != FORMAT:
        sys.exit(f"record in another format: {record.get('format')!r}")
    save = record["saveData"]
    scores = [m.get("currentScore", 0) for m in save["missionInfo"]]
    return save["biggestMission"], save["currentMission"], scores


def behind(now, before):
    """Where `now` has less than `before`, or None."""
    if before is None:
        return None
    if now is None:
        return "the record is gone"
    if now[0] < before[0]:
        return f"biggest mission {now[0]} after {before[0]}"
    if now[1] < before[1]:
        return f"current mission {now[1]} after {before[1]}"
    for m, (a, b) in enumerate(zip(now[2], before[2])):
        if a < b:
            return f"mission {m} score {a} after {b}"
    return None


def main():
    game, kills, through, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    pick = random.Random(seed)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as folder:
        command = [game, "--autoplay", "--headless", "--seed", str(seed), "--through", str(through),
                   "--save-dir", folder]
        last = None
        finished_early = 0
        advanced = 0
        for kill in range(kills):
            run = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
            try:
                run.wait(timeout=pick.uniform(0.05, 3.0))
                finished_early += 1  # the story was done before the kill came
            except subprocess.TimeoutExpired:
                run.send_signal(signal.SIGKILL)
                run.wait()
            now = progress(folder)
            problem = behind(now, last)
            if problem:
                sys.exit(f"kill {kill + 1}: progress went back: {problem}")
            advanced += now != last
            last = now
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True,
                              timeout=1800)
        now = progress(folder)
        problem = behind(now, last)
        if problem:
            sys.exit(f"last run: progress went back: {problem}")
        if done.returncode != 0 or now is None or now[1] <= through:
            sys.exit(f"the story did not complete after the kills (exit {done.returncode}):\n{done.stdout}")
        print(f"{kills} kills ({advanced} after progress was saved, {finished_early} runs ended before theirs), "
              f"then missions 0-{through} complete; "
              f"the record reached mission {now[1]}")


if __name__ == "__main__":
    main()
