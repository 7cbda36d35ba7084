#!/bin/sh
# start-vs-bare.sh BIN [PAIRS]: starts the bare Qt window and the bar in turn, PAIRS times each
# (default 21), on $DISPLAY, and prints the median start-to-mapped time of each and their ratio.
# BIN is the build's bin folder (wait-mapped, bare-qt-window, morvane). Both run inside a session
# bus and with a runtime folder, as in a desktop session; without them the script makes its own.
set -eu
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null 2>&1; then
    exec dbus-run-session -- "$0" "$@"
fi
bin=$1
pairs=${2:-21}
bare=$(mktemp)
bar=$(mktemp)
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR="$runtime"
fi
trap 'rm -f "$bare" "$bar"; [ -z "$runtime" ] || rm -rf "$runtime"' EXIT
i=0
while [ "$i" -lt "$pairs" ]; do
    "$bin/wait-mapped" "$bin/bare-qt-window" </dev/null 2>/dev/null >>"$bare"
    "$bin/wait-mapped" "$bin/morvane" </dev/null 2>/dev/null >>"$bar"
    i=$((i + 1))
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
awk -v a="$(median "$bare")" -v b="$(median "$bar")" -v n="$pairs" \
    'BEGIN { printf "start to mapped, median of %d: bare Qt window %.1f ms, bar %.1f ms, ratio %.2f\n", n, a / 1000, b / 1000, b / a }'
