#!/usr/bin/env bash
# Checks that no include reaches up a layer, installs what is missing, builds, checks that no
# target links in a cycle or upward, and runs every test.
# Under CI (CI=true) or with --sanitize, the sanitizer build takes the default build's place: it
# builds everything and runs every test; then the tests of the threaded code (label "threads")
# run in the ThreadSanitizer build. The sanitizer build's tests include each fuzz target run over its
# seed corpus (Fuzz/CMakeLists.txt); outside CI, --sanitize also fuzzes each target for a short
# bounded run with libFuzzer (Fuzz/run.sh), which builds the libraries again with clang.
set -euo pipefail
cd "$(dirname "$0")"

scripts/check-layers.py
scripts/install-packages.sh

# No test needs a sound card: the program's sound goes to OpenAL Soft's null output, and the
# tests that check the mix render it through OpenAL Soft's loopback device.
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

jobs=$(nproc)

# Runs one stage of the script and tells how long it took.
#   stage <name> <command...>
stage() {
  local started=$SECONDS
  "${@:2}"
  echo "$1: $((SECONDS - started)) s"
}

# Runs the tests of a build into a log; on a failure shows what did not pass and stops. The
# tests get a fresh temporary folder, which they must leave empty: what a test leaves in /tmp
# piles up over every run on the machine.
#   run_tests <build dir> <log> [ctest arguments...]
run_tests() {
  # Absolute: the tests run in folders of their own, where a relative path would name nothing.
  local temporary
  temporary="$(cd "$1" && pwd)/test-tmp"
  rm -rf "$temporary"
  mkdir -p "$temporary"
  if ! TMPDIR="$temporary" ctest --test-dir "$1" --output-on-failure -j "$jobs" "${@:3}" > "$2" 2>&1; then
    grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$2" | tail -n 200
    exit 1
  fi
  tail -n 3 "$2"
  if [ -n "$(ls -A "$temporary")" ]; then
    echo "The tests left these in their temporary folder:"
    ls -A "$temporary" | head -n 20
    exit 1
  fi
  rmdir "$temporary"
}

# Builds the fuzz targets with libFuzzer and fuzzes each a while; on a finding shows it and stops.
run_fuzz() {
  if ! Fuzz/run.sh > build/fuzz.log 2>&1; then
    tail -n 40 build/fuzz.log
    exit 1
  fi
  grep -E '^== |Done [0-9]+ runs' build/fuzz.log || true
}

if [ "${CI:-}" = "true" ] || [ "${1:-}" = "--sanitize" ]; then
  # The sanitizer build builds everything (tools and demos too; the benchmarks it only checks
  # for compiling, see Benchmarks/CMakeLists.txt) and runs every test; an optimised build on
  # top would only repeat them.
  stage "Sanitizer build" scripts/build.sh sanitize
  scripts/check-target-graph.py --build build/sanitize
  stage "Sanitizer tests" run_tests build/sanitize build/sanitize-tests.log

  # Only the test programs of code that starts or shares threads; any report fails the test.
  stage "ThreadSanitizer build" scripts/build.sh tsan ThreadTests
  stage "ThreadSanitizer tests" run_tests build/tsan build/tsan-tests.log -L threads

  if [ "${CI:-}" != "true" ]; then
    stage "Fuzz targets" run_fuzz
  fi
else
  stage "Build" scripts/build.sh default
  scripts/check-target-graph.py --build build/default
  stage "Tests" run_tests build/default build/default-tests.log
fi
