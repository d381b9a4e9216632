#!/bin/sh
# Installs the Debian packages that the tests need, and only those that are missing:
# with apt-get as root, else with `sudo -n apt-get`; otherwise prints the apt-get line to run
# and fails. `make test` and .ci/run call it; --fuzz adds what the fuzz targets need.
set -eu

# The one list of what the tests use: the compiler and build tools, GoogleTest, libvterm for the
# end-to-end tests, the archive tools that make fixtures, the dBASE readers that check catalogs,
# the terminals and X tools of the real-client checks.
packages="cmake g++ make pkg-config libgtest-dev libgmock-dev libvterm-dev
python3 python3-dbfread python3-dbf pgdbf shapelib gdal-bin
zip unzip arj libarchive-tools jlha-utils default-jre-headless unar loadlin
tmux strace man-db groff-base"
fuzz_packages="clang libclang-rt-14-dev"

if [ "${1:-}" = "--fuzz" ]; then
    packages="$packages $fuzz_packages"
fi

if ! command -v dpkg-query > /dev/null 2>&1; then
    echo "install-test-deps: not a Debian system; the tests need the equivalents of:" >&2
    echo "  $packages" >&2
    exit 0
fi

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q 'install ok installed' ||
        missing="$missing $p"
done
[ -n "$missing" ] || exit 0

echo "install-test-deps: the tests need:$missing"
if [ "$(id -u)" -eq 0 ]; then
    apt=""
elif command -v sudo > /dev/null 2>&1 && sudo -n true 2> /dev/null; then
    apt="sudo -n"
else
    echo "install-test-deps: installing them needs root or sudo. Run:" >&2
    echo "  sudo apt-get install -y --no-install-recommends$missing" >&2
    echo "then run make test again." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$apt apt-get update
# shellcheck disable=SC2086 # the package names are separate words
$apt env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
