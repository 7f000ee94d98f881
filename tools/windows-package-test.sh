#!/usr/bin/env bash
# Tests the Windows ZIP as a player gets it: packs it (tools/package-windows.sh), unpacks it into a
# fresh Wine prefix, in a folder whose name holds a space and an umlaut, and starts from there
# with nothing of the build on any path:
#   - vorlan.exe --version and vorlan-cli.exe --version (a DLL missing from the ZIP stops both);
#   - vorlan-cli.exe on a demo slot (the programs' files beside them serve);
#   - the window with the windows platform plugin under a virtual X display, on demo game
#     folders: a shot of the launcher and of the soldiers' tab of a slot, to
#     WINDOWS_BUILD_DIR/package-test/*.png.
#   tools/windows-package-test.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail

win="$(cd "${1:?usage: tools/windows-package-test.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}" && pwd)"
linux="$(cd "${2:?usage: tools/windows-package-test.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}" && pwd)"
tools="$(cd "$(dirname "$0")" && pwd)"
tag=windows-package-test
# shellcheck source=tools/wine-common.sh
. "$tools/wine-common.sh"

started=$SECONDS
zip_file=$("$tools/package-windows.sh" "$win" "$linux") || fail "the ZIP could not be made"
step "packed $(basename "$zip_file") ($(($(stat -c %s "$zip_file") / 1024 / 1024)) MiB)"

# --- A fresh prefix, the ZIP unpacked in it ------------------------------------------------------
work="$win/package-test"
export WINEPREFIX="$work/prefix"
# Nothing of the build may help the programs find a DLL, a plugin or a setting.
unset DISPLAY WAYLAND_DISPLAY WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_SCALE_FACTOR \
    QT_QPA_PLATFORM_PLUGIN_PATH
if [ -d "$WINEPREFIX" ]; then wineserver --kill >/dev/null 2>&1 || true; fi
rm -rf "$work"
mkdir -p "$work"
xvfb_pid=""
cleanup() {
    wineserver --kill >/dev/null 2>&1 || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
# The virtual X display comes first: the prefix's desktop process starts with the first Wine
# program and keeps the display it found then; started without one, no window of a later program
# ever reaches the screen.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
wine wineboot --init >/dev/null 2>&1 </dev/null || fail "wineboot could not set up $WINEPREFIX"
copy_wine_fonts
end_wineserver
wineserver --persistent
wine wineboot >/dev/null 2>&1 </dev/null || fail "Wine does not start in $WINEPREFIX"
step "a fresh Wine prefix in $WINEPREFIX"

games="$WINEPREFIX/drive_c/Spiele für alle"
mkdir -p "$games"
unzip -q "$zip_file" -d "$games"
program="$games/$(basename "$zip_file" .zip)"
[ -f "$program/vorlan.exe" ] || fail "the ZIP holds no $(basename "$program")/vorlan.exe"

# --- The programs start from the unpacked folder -------------------------------------------------
for exe in vorlan.exe vorlan-cli.exe; do
    set +e
    output=$(cd "$program" && timeout -k 10 60 wine "$program/$exe" --version 2>&1 </dev/null |
        sed 's/\r$//')
    code=${PIPESTATUS[0]}
    set -e
    [ "$code" -eq 0 ] && grep -qE '^vorlan(-cli)? [0-9]' <<<"$output" ||
        fail "$exe --version from the ZIP: exit code $code: $output"
    step "$exe --version from the ZIP: $(head -1 <<<"$output")"
done

"$linux/vorlan-make-demo" "$games/Demo" >/dev/null
set +e
output=$(cd "$program" && timeout -k 10 60 wine "$program/vorlan-cli.exe" check \
    "C:\\Spiele für alle\\Demo\\ufo\\GAME_1" --game ufo --json 2>&1 </dev/null | sed 's/\r$//')
code=${PIPESTATUS[0]}
set -e
grep -q '"findings"' <<<"$output" || fail "vorlan-cli.exe check from the ZIP: exit code $code: $output"
step "vorlan-cli.exe check on a demo slot from the ZIP: exit code $code"

# --- The window under a virtual X display --------------------------------------------------------
# The settings file beside the program, as a player who unpacked it into a folder of his own has
# it; the window writes its own lines to it as it goes.
printf 'UFO=C:\\Spiele für alle\\Demo\\ufo\\\r\nXCOM=C:\\Spiele für alle\\Demo\\tftd\\\r\n' \
    >"$program/Vorlan.cfg"

(cd "$program" && exec wine "$program/vorlan.exe" >"$work/vorlan.log" 2>&1 </dev/null) &
# Ended by the wineserver's end below, which is no news.
disown $!
# Waits for a visible window whose title matches, and prints its id.
window() {
    local id
    id=$(timeout 90 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1) ||
        fail "no window named \"$1\" appeared (log: $(cat "$work/vorlan.log"))"
    printf '%s' "$id"
}
# Clicks at a place of a window, given in its own coordinates.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
# A window as it is now, once it has painted.
shot() {
    local X Y WIDTH HEIGHT
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$work/$2.png"
}

launcher=$(window '^Vorlan$')
shot "$launcher" launcher
step "vorlan.exe shows its launcher ($work/launcher.png)"

# The launcher's buttons lie where the window puts them (launcher_window.cpp): the first game's
# button, then "Spielstände bearbeiten" on the panel that opens over the picture.
click "$launcher" 222 196
sleep 1
click "$launcher" 222 68
editor=$(window 'Spielstand - Editor')
sleep 2
# The first slot's button, then the fifth tab (the soldiers), reached from the keyboard as a
# player would.
click "$editor" 519 58
sleep 3
for _ in 1 2 3 4; do
    xdotool key ctrl+Tab
    sleep 0.3
done
shot "$editor" soldiers
# A window that did not paint is one colour; the soldiers' tab has pictures and bars.
colours=$(convert "$work/soldiers.png" -format %k info:)
[ "$colours" -gt 100 ] || fail "the editor's window looks empty ($colours colours): $work/soldiers.png"
step "vorlan.exe opens slot 1 and shows the soldiers' tab ($work/soldiers.png)"
wineserver --kill >/dev/null 2>&1 || true
step_started=$started
step "passed"
