#!/usr/bin/env bash
# The fuzz part of CI: builds the fuzz targets with clang and the address and undefined-behaviour
# sanitizers into build-fuzz/ (or $KVR_FUZZ_BUILD_DIR), runs each for a fixed number of seeded
# runs (fuzz/run.sh --ci), then replays the kept regressions and runs the sweep over the corpus
# and the hostile files with that build's kvr-bench.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_FUZZ_BUILD_DIR:-$root/build-fuzz}
export KVR_FUZZ_BUILD_DIR=$build_dir

status=0
"$root/fuzz/run.sh" --ci || status=1
# shellcheck source=fuzz/sanitizer-env.sh
. "$root/fuzz/sanitizer-env.sh"
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" -R '^(fuzz|sweep)\.' || status=1
exit $status
