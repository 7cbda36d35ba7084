#!/bin/sh
# wallpaper-ways.sh BIN [BENCHMARK ARGS...]: runs wallpaper-bench (in the build's bin folder BIN)
# once in a session of each way the wallpaper is set, each of its own making: the X root window
# on an Xvfb; GNOME's settings in dconf on a private session bus; Plasma's shell and the desktop
# portal as stand-ins on a private bus that answer at once; and swaybg on a headless sway with
# XWayland (run as nobody when this runs as root, since sway refuses root). The desktop's own
# drawing after each change is not timed.
set -eu
bin=$1
shift
dir=$(mktemp -d)
chmod 755 "$dir"
xvfb= sway=
finish() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    [ -z "$sway" ] || kill "$sway" 2>/dev/null || true
    rm -rf "$dir"
}
trap finish EXIT
mkdir -m 700 "$dir/run" "$dir/config"
export XDG_RUNTIME_DIR="$dir/run" XDG_CACHE_HOME="$dir/cache" HOME="$dir"

display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
xvfb=$!
while [ ! -S "/tmp/.X11-unix/X${display#:}" ]; do sleep 0.05; done

way() { printf '\n== %s\n' "$1"; }
way "X11: the root window"
env -u WAYLAND_DISPLAY XDG_CURRENT_DESKTOP= DISPLAY="$display" "$bin/wallpaper-bench" "$@"
way "GNOME: org.gnome.desktop.background in dconf"
env -u WAYLAND_DISPLAY XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=dconf XDG_CONFIG_HOME="$dir/config" \
    DISPLAY="$display" dbus-run-session -- "$bin/wallpaper-bench" "$@"
way "KDE Plasma: the shell's evaluateScript (a stand-in)"
env -u WAYLAND_DISPLAY DISPLAY="$display" dbus-run-session -- "$bin/wallpaper-bench" --stand-in=shell "$@"
way "Other Wayland desktops: the portal's SetWallpaperFile (a stand-in)"
env XDG_CURRENT_DESKTOP= WAYLAND_DISPLAY="$dir/no-compositor" DISPLAY="$display" \
    dbus-run-session -- "$bin/wallpaper-bench" --stand-in=portal "$@"

way "wlroots: swaybg on a headless sway"
command -v sway >/dev/null && command -v swaybg >/dev/null || { echo "sway or swaybg is not installed"; exit 0; }
mkdir -m 755 "$dir/sway"
# XWayland opened to this user before its display is said.
printf 'output * resolution 1920x1080\nxwayland force\nexec xhost +si:localuser:%s && echo "$DISPLAY" > %s/sway/x-display\n' \
    "$(id -un)" "$dir" >"$dir/sway/config"
run_as=
if [ "$(id -u)" = 0 ]; then
    chown nobody "$dir/sway"
    run_as="setpriv --reuid=$(id -u nobody) --regid=$(id -g nobody) --clear-groups"
fi
env -i PATH="$PATH" HOME="$dir/sway" XDG_RUNTIME_DIR="$dir/sway" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman $run_as sway -c "$dir/sway/config" >"$dir/sway.log" 2>&1 &
sway=$!
while [ ! -s "$dir/sway/x-display" ]; do kill -0 "$sway" 2>/dev/null || { cat "$dir/sway.log"; exit 1; }; sleep 0.05; done
socket=$(ls "$dir"/sway/wayland-? | head -n 1)
env XDG_CURRENT_DESKTOP= WAYLAND_DISPLAY="$socket" DISPLAY="$(cat "$dir/sway/x-display")" \
    "$bin/wallpaper-bench" "$@" 2>/dev/null
