#!/bin/sh
# idle-cpu.sh PROGRAM [SECONDS]: starts PROGRAM on $DISPLAY, lets it idle, and prints the CPU time
# it used over that many seconds (default 60) as a share of one core, its wake-ups a second and
# its peak memory. The time is the scheduler's own count in nanoseconds, not the 10 ms ticks of
# /proc/PID/stat, summed over all the program's threads.
set -eu
seconds=${2:-60}
"$1" >/dev/null 2>&1 </dev/null &
program=$!
xdotool search --sync --onlyvisible --name '^Tessaly$' >/dev/null
sleep 2
# Nanoseconds on a CPU and times scheduled in, summed over the threads.
sample() { cat "/proc/$program"/task/*/schedstat | awk '{ ns += $1; runs += $3 } END { print ns, runs }'; }
before=$(sample)
sleep "$seconds"
after=$(sample)
peak=$(awk '/VmHWM/ {print $2 " " $3}' "/proc/$program/status")
kill "$program"
wait "$program" 2>/dev/null || true
echo "$before $after" | awk -v s="$seconds" -v p="$peak" -v n="$1" \
    '{ printf "%s: %.4f%% of one core over %d s idle, %.2f wake-ups a second, peak memory %s\n",
       n, ($3 - $1) / 1e9 / s * 100, s, ($4 - $2) / s, p }'
