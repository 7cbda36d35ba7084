#!/bin/sh
# start-vs-bare.sh BIN [PAIRS]: starts the bare Qt window and the bar in turn, PAIRS times each
# (default 41), on $DISPLAY, and prints the median start-to-mapped time of each and the median of
# the pairs' ratios; then starts each five times more and lets it run a second after its window
# is mapped (both have painted text by then), and prints their median peak memory and its ratio.
# BIN is the build's bin folder (wait-mapped, bare-qt-window, morvane). Both run as in a desktop
# session: inside a session bus and with a runtime folder (made here when there are none), and
# with a sound server, a null-sink PulseAudio of the script's own. The bar runs on a prefix of
# its own that one untimed start has made first, as every start after the first one finds it;
# the bare window also starts once untimed, so both run from warm caches.
set -eu
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null 2>&1; then
    exec dbus-run-session -- "$0" "$@"
fi
bin=$1
pairs=${2:-41}
command -v pulseaudio >/dev/null || { echo "start-vs-bare.sh: pulseaudio is not installed" >&2; exit 2; }
dir=$(mktemp -d)
server=
# The bar starts the Program Manager server, which outlives it; at the end every process that
# runs on the script's prefix is ended with the sound server, so none holds on to the display.
end_servers() {
    [ -z "$server" ] || kill "$server" 2>/dev/null
    for environ in /proc/[0-9]*/environ; do
        grep -qzxF "TESSALY_PREFIX=$dir/prefix" "$environ" 2>/dev/null || continue
        pid=${environ#/proc/}
        kill "${pid%/environ}" 2>/dev/null || true
    done
    rm -rf "$dir"
}
trap end_servers EXIT
mkdir -m 700 "$dir/home" "$dir/run"
: >"$dir/failures"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$dir/run"
fi
HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --realtime=no --high-priority=no --disable-shm=yes \
    -L "module-null-sink sink_name=null0" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/pulse.sock" >"$dir/pulse.log" 2>&1 &
server=$!
while [ ! -S "$dir/pulse.sock" ]; do
    kill -0 "$server" 2>/dev/null || { cat "$dir/pulse.log" >&2; exit 2; }
    sleep 0.05
done
export PULSE_SERVER="unix:$dir/pulse.sock" TESSALY_PREFIX="$dir/prefix"

# run PROGRAM [SETTLE]: one start, its "microseconds kilobytes" line appended to $dir/PROGRAM.
# What wait-mapped says of a start that failed goes to $dir/failures.
run() { "$bin/wait-mapped" -s "${2:-0}" "$bin/$1" </dev/null 2>>"$dir/failures" >>"$dir/$1${2:+.settled}"; }
run bare-qt-window && run morvane || { echo "start-vs-bare.sh: a window was not mapped" >&2; exit 1; }
[ -d "$dir/prefix/drive_c" ] || { echo "start-vs-bare.sh: the bar made no prefix" >&2; exit 1; }
rm -f "$dir/bare-qt-window" "$dir/morvane"
failed=0
i=0
while [ "$i" -lt "$pairs" ]; do
    # A pair counts only when both windows were mapped, so its lines stay side by side.
    if run bare-qt-window; then
        run morvane || { failed=$((failed + 1)); sed -i '$d' "$dir/bare-qt-window"; }
    else
        failed=$((failed + 1))
    fi
    i=$((i + 1))
done
for i in 1 2 3 4 5; do
    run bare-qt-window 1000 || true
    run morvane 1000 || true
done
# median FILE COLUMN: the median of that column of the file.
median() { sort -n -k "$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
paste -d ' ' "$dir/bare-qt-window" "$dir/morvane" | awk '{ print $3 / $1 }' >"$dir/ratios"
[ -s "$dir/ratios" ] || { echo "start-vs-bare.sh: no pair was mapped" >&2; exit 1; }
awk -v a="$(median "$dir/bare-qt-window" 1)" -v b="$(median "$dir/morvane" 1)" -v r="$(median "$dir/ratios" 1)" \
    -v n="$(wc -l <"$dir/ratios")" -v am="$(median "$dir/bare-qt-window.settled" 2)" -v bm="$(median "$dir/morvane.settled" 2)" \
    -v failed="$failed" 'BEGIN {
        printf "start to mapped, median of %d pairs: bare Qt window %.1f ms, bar %.1f ms, pair ratio %.2f\n", n, a / 1000, b / 1000, r
        printf "peak memory a second after mapping, median of 5: bare Qt window %.1f MiB, bar %.1f MiB, ratio %.2f\n", am / 1024, bm / 1024, bm / am
        if (failed) printf "%d pairs left out: a window was not mapped\n", failed
    }'
grep -h '^wait-mapped:' "$dir/failures" | sort | uniq -c || true
