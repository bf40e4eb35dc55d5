#!/usr/bin/env bash
# Runs every built benchmark program in the folder given, one after another
# (they measure against a peer, so they must not share the machine).
set -uo pipefail
dir=$1
status=0
for b in "$dir"/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue # not the build's own folders (bench_*_autogen)
  echo "== $(basename "$b")"
  "$b" || { echo "$(basename "$b") failed (exit $?)"; status=1; }
done
exit $status
