#!/usr/bin/env bash
# Installs what is missing, builds the program, makes the sample disc and starts the program
# on it. Arguments go to the program (see ./run.sh --help), for example:
#   ./run.sh --headless --frames 300 --screenshot out.png
# Until the game's own states exist, this is the showcase build of the program, which starts
# its showcase on any disc.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
scripts/build.sh default winter-games-showcase make-sample-disc

build_dir=build/default

"$build_dir/Tools/SampleDiscTool/make-sample-disc" "$build_dir/sample-disc"
exec "$build_dir/Tests/Showcase/winter-games-showcase" "$@"
