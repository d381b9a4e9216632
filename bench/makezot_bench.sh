#!/bin/sh
# makezot benchmark: a tree of archives (ZIP, RAR, ARJ, self-extracting programs, 1 to 200
# entries each), catalogued by `makezot -r`, by a general archive lister run once per archive,
# and by the floor, one pass that only reads every file's size. Prints the three times and
# the ratios. The tree is built once and the cache is warmed before timing; the floor and
# makezot take the best of three runs, the lister runs once.
#
# usage: bench/makezot_bench.sh [BUILD_DIR] [ARCHIVES]    (defaults: build, 10000)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
count=${2:-10000}
makezot=$build/makezot
[ -x "$makezot" ] || { echo "no $makezot: build the makezot target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
python3 "$root/bench/make_archive_tree.py" "$tree" "$count"

now() { date +%s%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }

# Warm the page cache and the directory cache.
find "$tree" -type f -printf '%s\n' > /dev/null
cat "$tree"/*/* > /dev/null

# The floor and makezot run three times each; the best run counts (the machine may be busy).
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
floor=
builder=
for run in 1 2 3; do
    t0=$(now)
    find "$tree" -printf '%s\n' > /dev/null
    t1=$(now)
    floor=$(best "$floor" "$(seconds "$t0" "$t1")")
    rm -f "$work/catalog.dbf"
    t0=$(now)
    (cd "$work" && "$makezot" -r catalog "$tree" > "$work/makezot.log")
    t1=$(now)
    builder=$(best "$builder" "$(seconds "$t0" "$t1")")
done
records=$(grep -c '^=- Processing file .*\.\.\.Done\.$' "$work/makezot.log" || true)

# The general lister: 7z l on every archive when installed, else zipinfo on the ZIP archives
# and arj on the ARJ archives (nothing else here lists RAR).
if command -v 7z > /dev/null; then
    lister="7z l, every archive"
    t0=$(now)
    find "$tree" -type f -print0 | xargs -0 -n1 7z l > /dev/null 2>&1 || true
    t1=$(now)
    listed=$count
else
    lister="zipinfo -t on ZIP, arj l on ARJ"
    t0=$(now)
    find "$tree" -type f -name '*.zip' -print0 | xargs -0 -n1 zipinfo -t > /dev/null 2>&1 || true
    if command -v arj > /dev/null; then
        find "$tree" -type f -name '*.arj' -print0 | xargs -0 -n1 arj l > /dev/null 2>&1 || true
    fi
    t1=$(now)
    listed=$(find "$tree" -type f \( -name '*.zip' -o -name '*.arj' \) | wc -l)
fi
general=$(seconds "$t0" "$t1")

awk -v floor="$floor" -v builder="$builder" -v general="$general" -v count="$count" \
    -v records="$records" -v listed="$listed" -v lister="$lister" 'BEGIN {
    printf "archives:          %d (%d recorded by makezot)\n", count, records
    printf "floor (find -printf %%s):  %8.3f s\n", floor
    printf "makezot -r:               %8.3f s   %6.2f x floor\n", builder, builder / floor
    printf "lister (%s, %d archives): %8.3f s   %6.2f x floor, %6.2f x makezot\n", lister,
           listed, general, general / floor, general / builder
    printf "per archive: makezot %.1f us, lister %.1f us\n", builder / count * 1e6,
           general / listed * 1e6
}'
