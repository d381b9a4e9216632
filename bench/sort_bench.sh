#!/bin/sh
# Sort benchmark: builds the sort_bench program in BUILD_DIR and runs it (see sort_bench.cpp).
#
# usage: bench/sort_bench.sh [BUILD_DIR] [COUNT...]    (defaults: build, 2000 20000 65535)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
[ $# -gt 0 ] && shift
cmake --build "$build" --target sort_bench > /dev/null
"$build/sort_bench" "$@"
