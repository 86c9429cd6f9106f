#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (make fuzz-build) for SECONDS each, over the target's
# kept inputs (tests/fuzz/corpus/TARGET: the inputs that once failed and small hand-made ones)
# and the game's shipped files, and says how many inputs each tried. New inputs that widen what
# is reached go to BUILD/fuzz/TARGET/corpus, kept between runs; an input that fails is written
# beside it (crash-*, leak-*, timeout-*) and the run ends in failure once every target has run.
#   tools/fuzz/run.sh BUILD SECONDS [TARGET...]
set -uo pipefail

build=${1:?the fuzz build folder}
seconds=${2:-60}
shift 2 || true
root=$(cd "$(dirname "$0")/../.." && pwd)

# The shipped files each target starts from, one a line.
seeds_of() {
  case $1 in
    settings_fuzz) printf '%s\n' "$root/assets/settings.json" ;;
    localisation_fuzz) printf '%s\n' "$root/assets/localisation/Items.xml" ;;
    level_file_fuzz) printf '%s\n' "$root/assets/Json/Scenes.txt" ;;
    manifest_fuzz)
      printf '%s\n' "$root/assets/library/manifest.json" "$root/tests/data/fixture_manifest.json" \
        "$root/tests/data/malformed_manifest.json" ;;
    room_table_fuzz) printf '%s\n' "$root"/src/HO/data/room_*.txt ;;
    catalogue_fuzz) printf '%s\n' "$root/assets/adMorvane/AdMorvaneConfiguration.json" ;;
    # save_record_fuzz, record_names_fuzz, text_fuzz, layout_fuzz, newsletter_reply_fuzz: their
    # kept inputs only.
  esac
}

targets=("$@")
if ((${#targets[@]} == 0)); then
  for binary in "$build"/*_fuzz; do [[ -x $binary ]] && targets+=("$(basename "$binary")"); done
fi
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets in $build (make fuzz-build)" >&2
  exit 1
fi

failed=()
for target in "${targets[@]}"; do
  work=$build/fuzz/$target
  mkdir -p "$work/corpus" "$work/seeds"
  rm -f "$work/seeds"/*
  while IFS= read -r seed; do
    [[ -f $seed ]] && cp "$seed" "$work/seeds/"
  done < <(seeds_of "$target")
  dirs=("$work/corpus" "$work/seeds")
  [[ -d $root/tests/fuzz/corpus/$target ]] && dirs+=("$root/tests/fuzz/corpus/$target")
  # Quiet runs of a few seconds each; the leak check and both sanitizers stay on.
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
    -dict="$root/tools/fuzz/edges.dict" -artifact_prefix="$work/" "${dirs[@]}" >"$work/log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  if ((status == 0)); then
    printf '%-20s %8s inputs tried in %ss, no crash\n' "$target" "${runs:-?}" "$seconds"
  else
    printf '%-20s FAILED after %s inputs (see %s):\n' "$target" "${runs:-?}" "$work/log"
    grep -E 'ERROR|SUMMARY|fuzz:|runtime error|Test unit written' "$work/log" | head -8
    failed+=("$target")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "fuzz targets that failed: ${failed[*]}"
  exit 1
fi
