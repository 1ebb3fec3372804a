# Sourced by the fuzz scripts and scripts/test-asan.sh: the sanitizers' options. A finding of
# UndefinedBehaviorSanitizer stops the program; AddressSanitizer's leak check runs at exit; the
# suppression files hold only findings in code outside the project, each with its reason.
fuzz_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$fuzz_dir/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$fuzz_dir/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
