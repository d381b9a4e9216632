#!/bin/sh
# Builds the archive fixtures that real tools write, into the directory given (created when
# missing). Needs Info-ZIP zip and Debian's arj; nothing else, no network.
#
#   three.zip       entries a, b, c of 100, 0 and 5000 bytes
#   empty.zip       an archive of no entries (only the end-of-central-directory record)
#   descriptor.zip  one entry written to a pipe: sizes in a data descriptor after the data
#   zip64.zip       the entries of three.zip with ZIP64 local headers (-fz)
#   plain.arj       the entries of three.zip, DOS headers (-2d)
#   GAME.ARJ, GAME.A01, GAME.A02  a volume set (-v50K) of 120,000 random bytes; GAME.TXT beside
set -eu
out=$1
mkdir -p "$out"
cd "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

head -c 100 /dev/urandom > "$work/a"
: > "$work/b"
head -c 5000 /dev/zero > "$work/c"
head -c 120000 /dev/urandom > "$work/game.dat"

rm -f three.zip empty.zip descriptor.zip zip64.zip plain.arj GAME.*
(cd "$work" && zip -q -X "$out/three.zip" a b c)
(cd "$work" && zip -q -X "$out/zip64.zip" -fz a b c)
(cd "$work" && zip -q -X "$out/empty.zip" a && zip -q -d "$out/empty.zip" a)
printf 'hello world hello world\n' | zip -q -fz- - - | cat > descriptor.zip
(cd "$work" && arj a -2d -y "$out/plain.arj" a b c > /dev/null)
(cd "$work" && arj a -2d -y -v50K "$out/GAME.ARJ" game.dat > /dev/null)
printf 'A game.\r\n' > GAME.TXT
