#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; KVR_CORPUS_DIR, when set, is the corpus
# folder the tests read (tests that need a missing corpus show as skipped).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_BUILD_DIR:-$root/build}

"$root/scripts/build.sh"
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
