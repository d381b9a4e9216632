#!/bin/sh
# Runs every benchmark against the programs of BUILD_DIR (default: build).
# usage: sh bench/run.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
for script in "$root"/bench/*_bench.sh; do
  echo "== $(basename "$script" .sh)"
  sh "$script" "$build"
done
