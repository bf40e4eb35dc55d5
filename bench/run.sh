#!/usr/bin/env bash
# Runs every built benchmark program in the folder given, one after another
# (they measure against a peer, so they must not share the machine).
# LUMARIND_BENCH_CORES (a taskset list such as 8-14) pins every benchmark,
# and so both sides of each comparison, to the same cores.
set -uo pipefail
dir=$1
pin=()
[ -n "${LUMARIND_BENCH_CORES:-}" ] && pin=(taskset -c "$LUMARIND_BENCH_CORES")
status=0
for b in "$dir"/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue # not the build's own folders (bench_*_autogen)
  name=$(basename "$b")
  echo "== $name"
  "${pin[@]}" "$b"
  rc=$?
  if [ $rc -ne 0 ]; then
    echo "$name failed (exit $rc)"
    status=1
  fi
done
exit $status
