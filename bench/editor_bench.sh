#!/bin/sh
# editzot benchmark: the real editor driven through a pseudo-terminal on catalogs of 1,000,
# 20,000 and 65,535 records. Per step it prints the time until the screen showed the result
# and the bytes the renderer sent; beside them the floors of the same run: cp of the
# catalog, cat of it to /dev/null, and the bytes a list-mode step cannot avoid.
# Targets: single-key commands under 16 ms on 65,535 records; commands that rewrite the
# whole file within 3x of cp; a list-mode step or a typed character under 64 bytes.
#
# usage: bench/editor_bench.sh [BUILD_DIR] [COUNTS]    (defaults: build, "1000 20000 65535")
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
counts=${2:-1000 20000 65535}
editzot=$build/editzot
[ -x "$editzot" ] || { echo "no $editzot: build the editzot target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
driver=$work/editor_bench_driver
${CXX:-c++} -O2 -std=c++20 -I"$root" "$root/bench/editor_bench_driver.cpp" \
    "$root/tests/e2e/harness.cpp" -lvterm -lutil -o "$driver"

now() { date +%s%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b - a) / 1e6 }'; }
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

for count in $counts; do
    dir=$work/c$count
    mkdir -p "$dir"
    /usr/bin/python3 "$root/bench/make_catalog.py" "$dir/GAMES.DBF" "$count"
    size=$(wc -c < "$dir/GAMES.DBF")
    cat "$dir/GAMES.DBF" > /dev/null
    cpbest=
    syncbest=
    catbest=
    for run in 1 2 3; do
        t0=$(now); cp "$dir/GAMES.DBF" "$work/copy.DBF"; t1=$(now)
        cpbest=$(best "$cpbest" "$(ms "$t0" "$t1")")
        rm -f "$work/copy.DBF"
        # The editor syncs every file it replaces before the rename; this floor does too.
        t0=$(now); cp "$dir/GAMES.DBF" "$work/copy.DBF"; sync "$work/copy.DBF"; t1=$(now)
        syncbest=$(best "$syncbest" "$(ms "$t0" "$t1")")
        rm -f "$work/copy.DBF"
        t0=$(now); cat "$dir/GAMES.DBF" > /dev/null; t1=$(now)
        catbest=$(best "$catbest" "$(ms "$t0" "$t1")")
    done
    echo "-- $count records ($size bytes)"
    printf '%-34s %10s %10s\n' "floor: cp of the catalog" "$cpbest" "-"
    printf '%-34s %10s %10s\n' "floor: cp + sync of the catalog" "$syncbest" "-"
    printf '%-34s %10s %10s\n' "floor: cat > /dev/null" "$catbest" "-"
    "$driver" "$editzot" "$dir" "$count" | tee "$work/steps" || echo "(the run stopped early)"
    awk -v cp="$cpbest" -v synced="$syncbest" '
        /^(delete record 1|sort by NAME|F2 save) / && $(NF - 1) ~ /^[0-9.]+$/ {
            name = $0; sub(/ +[0-9.]+ +[0-9]+$/, "", name)
            printf "%-34s %10.2f x cp %8.2f x cp+sync\n", "ratio: " name, $(NF - 1) / cp,
                $(NF - 1) / synced
        }' "$work/steps"
    rm -rf "$dir"
done
