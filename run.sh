#!/usr/bin/env bash
# Installs what is missing, builds the game, makes the sample disc and starts the game on it.
# Arguments go to the game (see ./run.sh --help), for example:
#   ./run.sh --headless --frames 300 --frame-time 0.0166667 --screenshot out.png
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
scripts/build.sh default winter-games make-sample-disc

build_dir=build/default

"$build_dir/Tools/SampleDiscTool/make-sample-disc" "$build_dir/sample-disc"
exec "$build_dir/Game/winter-games" "$@"
