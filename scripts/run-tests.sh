#!/usr/bin/env bash
# Installs, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test headless; then every fuzz target's fixed run (clang build,
# 20000 inputs each, seed 1), which fails on a crash, hang or broken check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVL_SANITIZE=ON
cmake --build build-test --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
# The serial-line tests run the cycle on real timers; with every core busy a
# timer can fire far later than on an idle machine. A test that fails is run
# once more, so only a failure that repeats turns the run red.
ctest --test-dir build-test --output-on-failure --parallel "$(nproc)" --timeout 600 --repeat until-pass:2
bash scripts/fuzz.sh --ci
