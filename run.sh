#!/usr/bin/env bash
# Installs what is missing, builds the program, makes the sample disc and starts the program
# on it. Arguments go to the program (see ./run.sh --help), for example:
#   ./run.sh --headless --frames 300 --screenshot out.png
# Until the game's own states exist, this is the showcase build of the program, which starts
# its showcase on any disc.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
build_dir=build/default
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build_dir" --target winter-games-showcase make-sample-disc -- -k 0 \
  | { grep -v '^\[' || true; }

"$build_dir/Tools/SampleDiscTool/make-sample-disc" "$build_dir/sample-disc"
exec "$build_dir/Tests/Showcase/winter-games-showcase" "$@"
