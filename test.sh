#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# Under CI (CI=true) or with --sanitize, the tests also run in the sanitizer build first.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh

jobs=$(nproc)
if [ "${CI:-}" = "true" ] || [ "${1:-}" = "--sanitize" ]; then
  scripts/build.sh sanitize
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" | tail -n 3
  test "${PIPESTATUS[0]}" -eq 0
fi

scripts/build.sh default
ctest --test-dir build/default --output-on-failure -j "$jobs"
