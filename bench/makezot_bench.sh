#!/bin/sh
# makezot benchmark: a tree of archives (ZIP, RAR, ARJ, self-extracting programs, 1 to 200
# entries each) catalogued by `makezot -r`, each goal printed as a ratio to its floor, all
# measured in this one run:
#   warm cache        makezot vs `find -printf %s` (a stat per file)          goal <= 3x
#   caches dropped    makezot vs read_floor, one thread that opens and reads
#                     every file once (bench/read_floor.cpp)                   goal <= 0.6x
#   system calls      per archive, `strace -c -f` (every thread)               goal <= 4.5
#   large archives    bytes read of a 200 MB ZIP and RAR (2,000 entries of
#                     100 KB) vs twice their header bytes + 64 KiB each         goal <= 1x
#   slow storage      1 ms per read (bench/slow_read_shim.cpp, LD_PRELOAD),
#                     read_floor's time over makezot's                         goal >= 5x
# and, for comparison, a general archive lister on the first 1,000 archives. Warm runs take
# the best of three, cold runs the best of two (the machine may be busy).
#
# usage: bench/makezot_bench.sh [BUILD_DIR] [ARCHIVES]    (defaults: build, 10000)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
count=${2:-10000}
makezot=$build/makezot
cmake --build "$build" --target makezot read_floor slow_read_shim > /dev/null
floor_reader=$build/read_floor
shim=$build/slow_read_shim.so

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
entries=$(python3 "$root/bench/make_archive_tree.py" "$tree" "$count" | awk '{ print $3 }')
header_bytes=$(python3 "$root/bench/make_archive_tree.py" --large "$work/large" 2000 100000)
# The first 20 directories (2,000 archives) for the slow runs, the first 10 for the lister.
slow_dirs=$(find "$tree" -mindepth 1 -maxdepth 1 -type d | sort | head -20)
slow_count=$(find $slow_dirs -type f | wc -l)
lister_dirs=$(find "$tree" -mindepth 1 -maxdepth 1 -type d | sort | head -10)

now() { date +%s%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", (b - a) / 1e9 }'; }
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
# Runs makezot with options (word-split) on the directories that follow, in $work, output in
# $work/makezot.log; prints the seconds it took.
run_makezot() {
    options=$1
    shift
    rm -f "$work/catalog.dbf"
    t0=$(now)
    (cd "$work" && $makezot_prefix "$makezot" $options catalog "$@" < /dev/null > makezot.log)
    t1=$(now)
    seconds "$t0" "$t1"
}
makezot_prefix=
drop_caches() { sync && echo 3 > /proc/sys/vm/drop_caches; }
can_drop=no
if (drop_caches) 2> /dev/null; then can_drop=yes; fi
# -j1 is shown beside the default where this makezot has the option.
single=
if "$makezot" 2> /dev/null | grep -q -- '-j'; then single=-j1; fi

# Warm the page cache and the directory cache.
find "$tree" "$work/large" -type f -printf '%s\n' > /dev/null
cat "$tree"/*/* > /dev/null

# 1. Warm cache.
floor=
builder=
builder1=
for run in 1 2 3; do
    t0=$(now)
    find "$tree" -printf '%s\n' > /dev/null
    t1=$(now)
    floor=$(best "$floor" "$(seconds "$t0" "$t1")")
    builder=$(best "$builder" "$(run_makezot -r "$tree")")
    if [ -n "$single" ]; then builder1=$(best "$builder1" "$(run_makezot "-r $single" "$tree")"); fi
done
run_makezot -r "$tree" > /dev/null
records=$(grep -c '^=- Processing file .*\.\.\.Done\.$' "$work/makezot.log" || true)

# 2. Caches dropped.
cold_floor=
cold=
cold1=
if [ "$can_drop" = yes ]; then
    for run in 1 2; do
        drop_caches
        t0=$(now)
        "$floor_reader" "$tree" > /dev/null
        t1=$(now)
        cold_floor=$(best "$cold_floor" "$(seconds "$t0" "$t1")")
        drop_caches
        cold=$(best "$cold" "$(run_makezot -r "$tree")")
        if [ -n "$single" ]; then
            drop_caches
            cold1=$(best "$cold1" "$(run_makezot "-r $single" "$tree")")
        fi
    done
    find "$tree" "$work/large" -type f -printf '%s\n' > /dev/null
    cat "$tree"/*/* > /dev/null
fi

# 3. System calls per archive, every thread counted.
calls=
if command -v strace > /dev/null; then
    makezot_prefix="strace -c -f -o $work/strace.txt"
    run_makezot -r "$tree" > /dev/null
    makezot_prefix=
    calls=$(awk '$NF == "total" { print $4 }' "$work/strace.txt")
fi

# 4. Bytes read from the large archives (pread64 is the call the archive readers use).
large_read=
if command -v strace > /dev/null; then
    makezot_prefix="strace -f -qq -e trace=pread64 -e signal=none -o $work/reads.txt"
    run_makezot "" "$work/large" > /dev/null
    makezot_prefix=
    # A call another thread interrupted ends on a "<... pread64 resumed>" line.
    large_read=$(awk '/pread64/ && $(NF - 1) == "=" && $NF ~ /^[0-9]+$/ { s += $NF }
                      END { print s + 0 }' "$work/reads.txt")
fi

# 5. Slow storage: every read waits 1 ms.
export ZOT_READ_LATENCY_US=1000
t0=$(now)
LD_PRELOAD=$shim "$floor_reader" $slow_dirs > /dev/null
t1=$(now)
slow_floor=$(seconds "$t0" "$t1")
makezot_prefix="env LD_PRELOAD=$shim"
slow=$(run_makezot -r $slow_dirs)
slow1=
if [ -n "$single" ]; then slow1=$(run_makezot "-r $single" $slow_dirs); fi
makezot_prefix=
unset ZOT_READ_LATENCY_US

# A general lister: 7z l on every archive when installed, else zipinfo on the ZIP archives
# and arj on the ARJ archives (nothing else here lists RAR).
if command -v 7z > /dev/null; then
    lister="7z l"
    t0=$(now)
    find $lister_dirs -type f -print0 | xargs -0 -n1 7z l > /dev/null 2>&1 || true
    t1=$(now)
    listed=$(find $lister_dirs -type f | wc -l)
else
    lister="zipinfo -t, arj l"
    t0=$(now)
    find $lister_dirs -type f -name '*.zip' -print0 | xargs -0 -n1 zipinfo -t > /dev/null 2>&1 ||
        true
    if command -v arj > /dev/null; then
        find $lister_dirs -type f -name '*.arj' -print0 | xargs -0 -n1 arj l > /dev/null 2>&1 ||
            true
    fi
    t1=$(now)
    listed=$(find $lister_dirs -type f \( -name '*.zip' -o -name '*.arj' \) | wc -l)
fi
general=$(seconds "$t0" "$t1")

awk -v count="$count" -v records="$records" -v entries="$entries" -v cores="$(nproc)" \
    -v floor="$floor" -v builder="$builder" -v builder1="$builder1" \
    -v can_drop="$can_drop" -v cold_floor="$cold_floor" -v cold="$cold" -v cold1="$cold1" \
    -v calls="$calls" -v large_read="$large_read" -v header_bytes="$header_bytes" \
    -v slow_count="$slow_count" -v slow_floor="$slow_floor" -v slow="$slow" -v slow1="$slow1" \
    -v lister="$lister" -v listed="$listed" -v general="$general" 'BEGIN {
    printf "archives: %d (%d recorded by makezot), %d entries; %d cores\n", count, records,
           entries, cores
    printf "%-34s %11s  %-34s %8s  %-7s\n", "measure", "value", "floor", "ratio", "goal"
    row("warm cache: makezot -r", builder, "s", "find -printf %s", floor, builder / floor,
        "x", "<= 3", builder / floor <= 3)
    if (builder1 != "")
        row("warm cache: makezot -r -j1", builder1, "s", "find -printf %s", floor,
            builder1 / floor, "x", "", -1)
    if (can_drop == "yes") {
        row("caches dropped: makezot -r", cold, "s", "read_floor, one thread", cold_floor,
            cold / cold_floor, "x", "<= 0.6", cold / cold_floor <= 0.6)
        if (cold1 != "")
            row("caches dropped: makezot -r -j1", cold1, "s", "read_floor, one thread",
                cold_floor, cold1 / cold_floor, "x", "", -1)
    } else {
        print "caches dropped: not measured, /proc/sys/vm/drop_caches is not writable here"
    }
    if (calls != "")
        row("system calls per archive", calls / count, "", "", "", calls / count, "",
            "<= 4.5", calls / count <= 4.5)
    else
        print "system calls: not measured, strace is not installed"
    if (large_read != "") {
        allowed = 2 * header_bytes + 2 * 65536
        row("large archives: bytes read", large_read, "B", "2 x headers + 64 KiB each",
            allowed, large_read / allowed, "x", "<= 1", large_read / allowed <= 1)
    } else {
        print "large archives: not measured, strace is not installed"
    }
    label = sprintf("slow storage (%d): makezot -r", slow_count)
    row(label, slow, "s", "read_floor, one thread", slow_floor, slow_floor / slow,
        "x faster", ">= 5", slow_floor / slow >= 5)
    if (slow1 != "")
        row(sprintf("slow storage (%d): makezot -j1", slow_count), slow1, "s",
            "read_floor, one thread", slow_floor, slow_floor / slow1, "x faster", "", -1)
    printf "lister (%s, %d archives): %.3f s, %.1f us per archive; makezot %.1f us\n",
           lister, listed, general, general / listed * 1e6, builder / count * 1e6
}
function row(name, value, unit, floorName, floorValue, ratio, ratioUnit, goal, met,
             valueText, floorText) {
    if (unit == "s") valueText = sprintf("%.3f s", value)
    else if (unit == "B") valueText = sprintf("%d B", value)
    else valueText = sprintf("%.2f", value)
    if (floorName == "") floorText = ""
    else if (unit == "s") floorText = sprintf("%s %.3f s", floorName, floorValue)
    else floorText = sprintf("%s %d B", floorName, floorValue)
    printf "%-34s %11s  %-34s %6.2f%s  %-7s %s\n", name, valueText, floorText, ratio, ratioUnit,
           goal, met < 0 ? "" : met ? "met" : "NOT MET"
}'
