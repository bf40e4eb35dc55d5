#!/bin/sh
# The whole test program once in one process, in an order shuffled with a
# fresh seed, so that a test that leaks state into another fails. The seed is
# printed first; SEED=<n> repeats that order.
set -eu
build=${1:-build}
seed=${SEED:-$(shuf -i 1-99999 -n 1)}
echo "Shuffled run in one process, seed $seed (SEED=$seed make test repeats this order)"
QT_QPA_PLATFORM=offscreen "$build/lumarind_tests" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
