#!/usr/bin/env bash
# Remakes the pictures and sounds of resources/. Their output is committed, so
# the build itself needs neither this script nor Python.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -O1 scripts/make_pictures.cpp -o "$tmp/make_pictures" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/make_pictures" resources
python3 scripts/make_sounds.py
