#!/bin/sh
# Builds the fuzz targets with clang into build-fuzz and runs the four side by side for the
# given number of seconds each (default 30). New inputs go to build-fuzz/fuzz/units/<target>,
# crashes to build-fuzz/fuzz/artifacts/<target>/, logs to build-fuzz/fuzz/<target>.log.
# A crash input belongs in corpus/<target>/ once fixed, with a regression test beside the
# component's own tests.
#
#   tests/fuzz/run.sh          30 seconds each
#   tests/fuzz/run.sh 600      ten minutes each
set -eu
seconds=${1:-30}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$source_dir/build-fuzz
cmake -S "$source_dir" -B "$build" -DZOT_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$build" -j8 --target zot_fuzz > /dev/null

status=0
pids=
for target in table archive settings key_decoder; do
    units=$build/fuzz/units/$target
    artifacts=$build/fuzz/artifacts/$target
    mkdir -p "$units" "$artifacts"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$units" "$source_dir/tests/fuzz/corpus/$target" > "$build/fuzz/$target.log" 2>&1 &
    pids="$pids $!"
done
for pid in $pids; do
    wait "$pid" || status=1
done
for target in table archive settings key_decoder; do
    printf '%-12s %s\n' "$target" "$(grep -E '^(Done|stat::number_of_executed_units)' \
        "$build/fuzz/$target.log" | tail -1)"
    grep -E 'ERROR|runtime error|Test unit written' "$build/fuzz/$target.log" || true
done
exit $status
