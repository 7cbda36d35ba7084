#!/bin/sh
# idle-cpu.sh PROGRAM [SECONDS]: starts PROGRAM on $DISPLAY, lets it idle, and prints the CPU time
# it used over that many seconds (default 60) as a share of one core, and its peak memory. The
# time is the scheduler's own count in nanoseconds, not the 10 ms ticks of /proc/PID/stat.
set -eu
seconds=${2:-60}
"$1" >/dev/null 2>&1 </dev/null &
program=$!
xdotool search --sync --onlyvisible --name '^Tessaly$' >/dev/null
sleep 2
before=$(awk '{print $1}' "/proc/$program/schedstat")
sleep "$seconds"
after=$(awk '{print $1}' "/proc/$program/schedstat")
peak=$(awk '/VmHWM/ {print $2 " " $3}' "/proc/$program/status")
kill "$program"
wait "$program" 2>/dev/null || true
awk -v a="$after" -v b="$before" -v s="$seconds" -v p="$peak" -v n="$1" \
    'BEGIN { printf "%s: %.4f%% of one core over %d s idle, peak memory %s\n", n, (a - b) / 1e9 / s * 100, s, p }'
