#!/usr/bin/env bash
# Configures (once) and builds one preset: default, sanitize or tsan; only the targets named after
# it when there are any.
#   scripts/build.sh [preset [target...]]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
target_args=()
for target in "${@:2}"; do
  target_args+=(--target "$target")
done

# ccache: paths relative to the checkout, so a fresh clone elsewhere hits the same cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"

build_dir="build/$preset"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build "$build_dir" ${target_args[@]+"${target_args[@]}"} -- -k 0 | { grep -v '^\[' || true; }
exit "${PIPESTATUS[0]}"
