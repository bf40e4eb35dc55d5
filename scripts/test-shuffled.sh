#!/bin/sh
# Each test program once in one process, in an order shuffled with a fresh
# seed, so that a test that leaks state into another fails. The seed is
# printed first; SEED=<n> repeats that order.
set -eu
build=${1:-build}
seed=${SEED:-$(shuf -i 1-99999 -n 1)}
echo "Shuffled run in one process per program, seed $seed (SEED=$seed make test repeats this order)"
for program in lumarind_unit_tests lumarind_tests; do
    QT_QPA_PLATFORM=offscreen "$build/$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
done
