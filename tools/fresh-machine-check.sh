#!/bin/sh
# The front door on a fresh machine: a minimal Debian 12 (debootstrap, variant minbase, with
# only g++, make, cmake, git, python3 and tmux) in a temporary folder, a clone of this
# checkout in it, `make demo` in a tmux session until the editor shows its first screen, then
# `make test` in the same checkout. Needs root, the network to the Debian mirror and a few
# minutes; not part of `make test`.
#
#   sudo sh tools/fresh-machine-check.sh            # mirror taken from this host's apt sources
#   MIRROR=http://host/debian sh tools/fresh-machine-check.sh
#   KEEP=1 ...                                      # keep the chroot for a look afterwards
set -eu

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-machine-check: needs root (debootstrap, chroot, mounts)" >&2
    exit 1
fi
top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
suite=bookworm

# The mirror this host already uses, so that nothing here names one.
if [ -z "${MIRROR:-}" ]; then
    MIRROR=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' \
        /etc/apt/sources.list.d/*.sources 2> /dev/null | grep -v security | head -n 1)
fi
if [ -z "${MIRROR:-}" ]; then
    MIRROR=$(sed -n 's/^deb[[:space:]]\{1,\}\([^[:space:]]*\)[[:space:]]\{1,\}'"$suite"'[[:space:]].*/\1/p' \
        /etc/apt/sources.list 2> /dev/null | head -n 1)
fi
if [ -z "${MIRROR:-}" ]; then
    echo "fresh-machine-check: no Debian mirror found in the apt sources; set MIRROR" >&2
    exit 1
fi
if ! command -v debootstrap > /dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi

root=$(mktemp -d /var/tmp/zot-fresh.XXXXXX)
chmod 755 "$root"  # the root of a system: every user enters it
started=$(date +%s)
step() { printf '[%4ss] %s\n' "$(($(date +%s) - started))" "$*"; }
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM=xterm-256color LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
mounted() { grep -q " $root/" /proc/mounts; }
cleanup() {
    in_root tmux kill-server > /dev/null 2>&1 || true
    for m in dev/pts dev proc; do
        umount -l "$root/$m" 2> /dev/null || true
    done
    if mounted; then
        echo "fresh-machine-check: $root still has mounts; not removed" >&2
    elif [ -z "${KEEP:-}" ]; then
        rm -rf --one-file-system "$root"
    else
        echo "kept: $root"
    fi
}
trap cleanup EXIT INT TERM

step "debootstrap $suite (minbase) from $MIRROR into $root"
debootstrap --variant=minbase --include=g++,make,cmake,git,python3,tmux \
    "$suite" "$root" "$MIRROR" > "$root.debootstrap.log" 2>&1 ||
    { tail -n 20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2> /dev/null || true

step "clone of $top at $(git -C "$top" rev-parse --short HEAD)"
git clone -q "$top" "$root/root/zot"
in_root sh -c 'g++ --version | head -n 1; cmake --version | head -n 1; make --version | head -n 1'

step "make demo in tmux"
# The pane is the terminal of make demo: the build's lines, then the editor's screen.
in_root tmux new-session -d -s demo -x 100 -y 30 \
    'cd /root/zot && make demo; echo $? > /root/demo.status; sleep 3600'
pane() { in_root tmux capture-pane -p -t demo 2> /dev/null || true; }
shown=""
i=0
while [ $i -lt 900 ] && [ ! -f "$root/root/demo.status" ]; do
    screen=$(pane)
    case "$screen" in
        *"Database file:"*"Record:"*) shown=yes; break ;;
    esac
    sleep 1
    i=$((i + 1))
done
if [ -z "$shown" ]; then
    step "the editor did not show its first screen; the pane:"
    in_root tmux capture-pane -p -S -40 -t demo 2> /dev/null || true
    exit 1
fi
step "the editor's first screen:"
printf '%s\n' "$screen" | sed -n '1,25p'
# F10 asks "Exit?" with No preselected; y answers it.
in_root tmux send-keys -t demo F10
sleep 1
in_root tmux send-keys -t demo y
i=0
while [ $i -lt 30 ] && [ ! -f "$root/root/demo.status" ]; do
    sleep 1
    i=$((i + 1))
done
step "make demo exit $(cat "$root/root/demo.status" 2> /dev/null || echo '(none: the editor did not end after F10)')"

step "make test in the same checkout"
status=0
in_root sh -c 'cd /root/zot && make test' > "$root/root/test.log" 2>&1 || status=$?
grep -E '^install-test-deps|tests passed|tests failed|^make test:|Error [0-9]' "$root/root/test.log" || true
if [ $status -ne 0 ]; then
    tail -n 40 "$root/root/test.log"
fi
step "make test exit $status"
exit $status
