#!/usr/bin/env bash
# Checks that no include reaches up a layer, installs what is missing, builds, checks that no
# target links in a cycle or upward, and runs every test.
# Under CI (CI=true) or with --sanitize, the tests also run in the sanitizer build first, and
# the fuzz targets run over their seed corpora.
set -euo pipefail
cd "$(dirname "$0")"

scripts/check-layers.py
scripts/install-packages.sh

jobs=$(nproc)
if [ "${CI:-}" = "true" ] || [ "${1:-}" = "--sanitize" ]; then
  scripts/build.sh sanitize
  if ! ctest --test-dir build/sanitize --output-on-failure -j "$jobs" > build/sanitize-tests.log 2>&1; then
    grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' build/sanitize-tests.log | tail -n 200
    exit 1
  fi
  tail -n 3 build/sanitize-tests.log
  if ! Fuzz/run.sh > build/fuzz.log 2>&1; then
    tail -n 40 build/fuzz.log
    exit 1
  fi
  grep -E '^== |Done [0-9]+ runs' build/fuzz.log || true
fi

scripts/build.sh default
scripts/check-target-graph.py --build build/default
ctest --test-dir build/default --output-on-failure -j "$jobs"
