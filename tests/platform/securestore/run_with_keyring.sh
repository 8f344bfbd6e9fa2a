#!/bin/bash
# Runs a test program inside its own D-Bus session with a fresh, unlocked gnome-keyring, with
# VEL_SECRET_SERVICE=1 so the keychain tests run instead of skipping.
# Usage: run_with_keyring.sh <program> [arguments...]
set -euo pipefail

if [ "${1:-}" = "--inside-session" ]; then
    shift
    # The keyring's control socket lives in XDG_RUNTIME_DIR; the password unlocks the
    # login keyring it creates.
    echo -n test | gnome-keyring-daemon --daemonize --unlock --components=secrets >/dev/null
    export VEL_SECRET_SERVICE=1
    # The daemon leaves when dbus-run-session ends the bus after this program.
    exec "$@"
fi

if [ $# -lt 1 ]; then
    echo "usage: $0 <program> [arguments...]" >&2
    exit 2
fi
for tool in dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool not found (packages dbus-x11 / dbus-daemon and gnome-keyring)" >&2
        exit 1
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/home" "$scratch/runtime"
export HOME="$scratch/home"
export XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP
exec dbus-run-session -- "$0" --inside-session "$@"
