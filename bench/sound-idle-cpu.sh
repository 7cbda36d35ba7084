#!/bin/sh
# sound-idle-cpu.sh BIN [SECONDS]: runs the sound program (BIN/tessaly-sound) idle for that many
# seconds (default 10) twice, connected to a null-sink PulseAudio of its own and with no server to
# reach (trying again every two seconds), and prints the CPU time it used as a share of one core and its
# wake-ups a second. The time is the scheduler's count in nanoseconds over all its threads.
set -eu
bin=$1
seconds=${2:-10}
dir=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
mkdir -m 700 "$dir/home" "$dir/run"
HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --realtime=no --high-priority=no --disable-shm=yes \
    -L "module-null-sink sink_name=null0" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/pulse.sock" >"$dir/pulse.log" 2>&1 &
server=$!
while [ ! -S "$dir/pulse.sock" ]; do sleep 0.1; done

# idle NAME ADDRESS: the program's share of a core while it idles with PULSE_SERVER=ADDRESS.
idle() {
    sleep $((seconds + 3)) | PULSE_SERVER=$2 "$bin/tessaly-sound" >"$dir/$1.out" &
    program=$!
    until [ -s "$dir/$1.out" ]; do sleep 0.05; done
    sleep 1
    before=$(awk '{ print $1, $3 }' "/proc/$program/schedstat")
    sleep "$seconds"
    after=$(awk '{ print $1, $3 }' "/proc/$program/schedstat")
    kill "$program" 2>/dev/null || true
    echo "$before $after" | awk -v s="$seconds" -v n="$1" -v c="$(head -1 "$dir/$1.out")" \
        '{ printf "tessaly-sound %s (first answer %s): %.4f%% of one core over %d s, %.2f wake-ups a second\n",
           n, c, ($3 - $1) / 1e9 / s * 100, s, ($4 - $2) / s }'
}
idle connected "unix:$dir/pulse.sock"
idle "without a server" "unix:$dir/none.sock"
