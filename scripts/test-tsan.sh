#!/usr/bin/env bash
# Builds with ThreadSanitizer into build-tsan/ (or $KVR_TSAN_BUILD_DIR) and runs the tests of
# the threaded analysis (or the tests matching $1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_TSAN_BUILD_DIR:-$root/build-tsan}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
cd "$build_dir"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp" \
    QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure --parallel "$(nproc)" -R "${1:-^(analysis|bench)\.}"
