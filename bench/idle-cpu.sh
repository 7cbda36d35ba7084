#!/bin/sh
# idle-cpu.sh PROGRAM [SECONDS]: starts PROGRAM on $DISPLAY, lets it idle, and prints the CPU time
# it used over that many seconds (default 60) as a share of one core, and its peak memory.
set -eu
seconds=${2:-60}
"$1" >/dev/null 2>&1 &
program=$!
xdotool search --sync --onlyvisible --name '^Tessaly$' >/dev/null
sleep 2
ticks=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' "/proc/$program/stat")
sleep "$seconds"
after=$(awk '{print $14 + $15}' "/proc/$program/stat")
peak=$(awk '/VmHWM/ {print $2 " " $3}' "/proc/$program/status")
kill "$program"
wait "$program" 2>/dev/null || true
awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$seconds" -v p="$peak" -v n="$1" \
    'BEGIN { printf "%s: %.3f%% of one core over %d s idle, peak memory %s\n", n, (a - b) / t / s * 100, s, p }'
