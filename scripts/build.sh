#!/usr/bin/env bash
# Installs what is missing and builds into build/ (or $KVR_BUILD_DIR). KVR_CORPUS_DIR, when set,
# is the corpus folder the tests read.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# CI runs the same optimised code without debug information, which takes a good part of the
# build's time, and fails on a warning in the project's own code.
if [ "${CI:-}" = true ]; then
    cmake_options+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DKVR_WERROR=ON)
fi
if [ -n "${KVR_CORPUS_DIR:-}" ]; then
    cmake_options+=("-DKVR_CORPUS_DIR=$KVR_CORPUS_DIR")
fi
cmake -S "$root" -B "$build_dir" "${cmake_options[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
