#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build/fuzz and runs each over its seed corpus, then for a short bounded run. New inputs
# go to a scratch folder, never into the committed corpus. A finding fails the script, with the
# crashing input saved in build/fuzz/findings. The targets run side by side, one a core; each
# writes its own log, shown in the targets' order once all have run.
#
#   Fuzz/run.sh [runs [seconds [at once]]]
#
# runs: per target after the seeds, default 20000 (-1: no limit but the time); seconds: the
# longest a target runs, default 120; at once: targets side by side, default one a core. A
# long search, say: nice -n 5 Fuzz/run.sh -1 600 4
#
# The CI does not run this: its sanitizer build replays every target's seeds as a test (see
# Fuzz/CMakeLists.txt). Run it on a developer machine, with clang installed, after changing a
# reader of outside input or its fuzz target, and now and then for longer (a larger `runs`) to
# look for new findings; `./test.sh --sanitize` runs it too.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build/fuzz"
runs=${1:-20000}
seconds=${2:-120}
cores=${3:-$(nproc)}

# ccache: paths relative to the checkout, as scripts/build.sh sets them, so that a fresh clone
# elsewhere hits the same cache.
export CCACHE_BASEDIR="$source_dir"
export CCACHE_NOHASHDIR=true

cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DWG_FUZZ=ON -DWG_BUILD_TESTS=OFF -DWG_BUILD_BENCHMARKS=OFF >/dev/null

# name, corpus folder, longest input, disc seed folder and dictionary of every target, one a
# line, as Fuzz/CMakeLists.txt declares them.
mapfile -t targets < "$build_dir/fuzzers/targets.txt"

target_args=()
for entry in "${targets[@]}"; do
  target_args+=(--target "${entry%% *}")
done
cmake --build "$build_dir" "${target_args[@]}"

mkdir -p "$build_dir/findings" "$build_dir/logs"

# Runs one target (an entry of the list) into its log; a finding leaves a file "failed" beside it.
# The sample disc's own files of the target's kind join its seeds, and its dictionary, made from
# the names the disc's files use, guides the mutations ("-" in the list where there is none).
run_target() {
  local target corpus max_len disc_seeds dictionary
  read -r target corpus max_len disc_seeds dictionary <<< "$1"
  local scratch="$build_dir/scratch/$target"
  local log="$build_dir/logs/$target"
  rm -rf "$scratch" "$log.failed"
  mkdir -p "$scratch"
  local seeds=("$corpus")
  if [ "$disc_seeds" != "-" ]; then
    seeds+=("$disc_seeds")
  fi
  # libFuzzer cuts every seed to the longest input: it must hold the largest seed whole, with a
  # quarter more for the mutations that make it longer.
  local largest
  largest=$(find "${seeds[@]}" -type f -printf '%s\n' | sort -n | tail -n 1)
  largest=${largest:-0}
  if [ $((largest + largest / 4)) -gt "$max_len" ]; then
    max_len=$((largest + largest / 4))
  fi
  local options=()
  if [ "$dictionary" != "-" ] && [ -s "$dictionary" ]; then
    options+=(-dict="$dictionary")
  fi
  echo "== $target: seeds, then $runs runs in at most $seconds s, inputs up to $max_len bytes" > "$log"
  # The bounds keep a slow input from holding up the run: 10 s an input, the given time in all.
  "$build_dir/fuzzers/$target" -runs="$runs" -max_len="$max_len" -timeout=10 -max_total_time="$seconds" \
    -rss_limit_mb=2048 -print_final_stats=1 ${options[@]+"${options[@]}"} \
    -artifact_prefix="$build_dir/findings/$target-" "$scratch" "${seeds[@]}" >> "$log" 2>&1 || touch "$log.failed"
}

for entry in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do
    wait -n || true
  done
  run_target "$entry" &
done
wait

# The logs in the targets' order, those with a finding last, so that the end of the output
# shows what failed.
status=0
for entry in "${targets[@]}"; do
  log="$build_dir/logs/${entry%% *}"
  if [ ! -e "$log.failed" ]; then
    cat "$log"
  fi
done
for entry in "${targets[@]}"; do
  log="$build_dir/logs/${entry%% *}"
  if [ -e "$log.failed" ]; then
    cat "$log"
    status=1
  fi
done
exit "$status"
