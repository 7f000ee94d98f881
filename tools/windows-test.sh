#!/usr/bin/env bash
# Tests the Windows build under Wine: the core tests, the window's tests (where the build made the
# window), then a round trip in which the Linux
# vorlan-cli and vorlan-cli.exe run the same commands on two copies of the same slots, kept in
# folders whose names hold umlauts, and must leave the same bytes and print the same.
#   tools/windows-test.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# One line per step; any difference fails the script with the two sides shown.
set -euo pipefail

win="$(cd "${1:?usage: tools/windows-test.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}" && pwd)"
linux="$(cd "${2:?usage: tools/windows-test.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}" && pwd)"
for program in "$win/tests/vorlan_core_tests.exe" "$win/vorlan-cli.exe" "$win/vorlan-make-demo.exe" \
    "$linux/vorlan-cli" "$linux/vorlan-make-demo"; do
    [ -f "$program" ] || { echo "windows-test: $program is missing; build it first" >&2; exit 1; }
done

# No window may open.
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX="$win/wineprefix"
tag=windows-test
# shellcheck source=tools/wine-common.sh
. "$(dirname "$0")/wine-common.sh"

started=$SECONDS
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # The first start of a prefix sets it up (about ten seconds); later runs reuse it.
    wine wineboot --init >/dev/null 2>&1 || fail "wineboot could not set up $WINEPREFIX"
    step "Wine prefix made in $WINEPREFIX"
fi
copy_wine_fonts
end_wineserver
# The prefix's %TEMP%, where the core tests make their folders, lies on tmpfs where there is one:
# under Wine every file call is a round trip to the wineserver, and on the disk the tests took
# twice as long.
fast_temp=""
user_folder="$WINEPREFIX/drive_c/users/$(id -un)"
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ -d "$user_folder" ]; then
    fast_temp=$(mktemp -d /dev/shm/vorlan-wine-temp.XXXXXX)
    rm -rf "$user_folder/Temp"
    ln -s "$fast_temp" "$user_folder/Temp"
fi
wineserver --persistent
# At the end the prefix gets a %TEMP% of its own again, for runs by hand.
cleanup() {
    wineserver --kill >/dev/null 2>&1 || true
    if [ -n "$fast_temp" ]; then
        rm -rf "$fast_temp" "$user_folder/Temp"
        mkdir -p "$user_folder/Temp"
    fi
}
trap cleanup EXIT
wine wineboot >/dev/null 2>&1 </dev/null || fail "Wine does not start in $WINEPREFIX"

# --- The core tests ------------------------------------------------------------------------------
# Everything but the line per passing test goes
# through (failures, the reasons of skipped tests, the summary); the whole output is kept in
# core-tests.log, and the report names each skipped test with its reason at the end.
report="$win/core-tests.xml"
log="$win/core-tests.log"
rm -f "$report" "$log"
set +e
timeout -k 10 1500 wine "$win/tests/vorlan_core_tests.exe" "--gtest_output=xml:$(winpath "$report")" \
    2>&1 | sed -u 's/\r$//' | tee "$log" | grep --line-buffered -v -E '^\[ +(RUN|OK) +\] '
status=${PIPESTATUS[0]}
set -e
if [ ! -f "$report" ]; then
    fail "vorlan_core_tests.exe ended with exit code $status in $(grep '^\[ RUN' "$log" | tail -1)"
fi
summary=$(sed -n 's/^<testsuites tests="\([0-9]*\)" failures="\([0-9]*\)" disabled="[0-9]*" errors="[0-9]*" time="\([0-9.]*\)".*/\1 tests, \2 failed, \3 s/p' "$report")
skipped=$(grep -c 'result="skipped"' "$report" || true)
if [ "$skipped" -gt 0 ]; then
    printf 'windows-test: skipped under Wine:\n'
    # Each skipped test case, then the reason GTEST_SKIP gave it.
    sed -n -e 's/.*<testcase name="\([^"]*\)".*result="skipped".*classname="\([^"]*\)".*/  \2.\1:/p' \
        -e 's/.*<skipped message="\([^"]*\)".*/    \1/p' "$report" |
        sed -e 's/&#x0A;/ /g' -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&lt;/</g' -e 's/&gt;/>/g' \
            -e 's/&amp;/\&/g'
fi
[ "$status" -eq 0 ] || fail "vorlan_core_tests.exe under Wine: $summary, exit code $status"
step "vorlan_core_tests.exe under Wine: $summary, $skipped skipped"

# --- The window's tests -------------------------------------------------------------------------
# The Qt Test programs of the window, each run whole under Wine offscreen, with the Qt DLLs and the
# MinGW runtime DLLs on WINEPATH. Wine hands no QT_ variable of the environment to a Windows
# program, only a WINEQT_ one under the name without WINE. Qt's offscreen platform on Windows
# finds fonts only in QT_QPA_FONTDIR: the DejaVu fonts the Linux tests see. The report of each
# goes to a file (Qt Test's console output does not reach the pipe under Wine). Built only where
# the build found a Qt for Windows (VORLAN_QT_MINGW).
ui_tests=("$win"/tests/*_test.exe)
if [ ! -f "$win/vorlan.exe" ] || [ ! -f "${ui_tests[0]}" ]; then
    step "the window was not built for Windows (no Qt for Windows was named): its tests did not run"
else
    qt=$(sed -n 's/^VORLAN_QT_MINGW:[A-Z]*=//p' "$win/CMakeCache.txt")
    runtime_folders=""
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
        [ -f "$found" ] || fail "the MinGW runtime $dll is not found"
        runtime_folders+=";$(winpath "$(dirname "$(realpath "$found")")")"
    done
    font_folder=/usr/share/fonts/truetype/dejavu
    [ -f "$font_folder/DejaVuSans.ttf" ] || fail "the DejaVu fonts (fonts-dejavu-core) are missing"
    ui_failed=()
    ui_totals=(0 0 0)
    for test in "${ui_tests[@]}"; do
        name=$(basename "$test" .exe)
        report="$win/tests/$name.txt"
        rm -f "$report"
        set +e
        WINEPATH="$(winpath "$qt/bin")$runtime_folders" WINEQT_QPA_PLATFORM=offscreen \
            WINEQT_QPA_FONTDIR="$(winpath "$font_folder")" \
            timeout -k 10 300 wine "$test" -o "$(winpath "$report"),txt" >/dev/null 2>&1
        code=$?
        set -e
        # Qt Test's last lines: "Totals: 12 passed, 0 failed, 1 skipped, ..." and "Finished".
        totals=$(sed 's/\r$//' "$report" 2>/dev/null | grep -E '^Totals: ' | tail -1 || true)
        if [ -z "$totals" ]; then
            ui_failed+=("$name (exit code $code, no report)")
            continue
        fi
        read -r passed failed skipped < <(sed -E \
            's/^Totals: ([0-9]+) passed, ([0-9]+) failed, ([0-9]+) skipped.*/\1 \2 \3/' <<<"$totals")
        ui_totals=($((ui_totals[0] + passed)) $((ui_totals[1] + failed)) $((ui_totals[2] + skipped)))
        # Every skipped test with the reason it gave, and every failure with its place.
        sed 's/\r$//' "$report" | grep -E '^SKIP +: ' | sed 's/^/  /' || true
        if [ "$failed" -ne 0 ] || [ "$code" -ne 0 ]; then
            sed 's/\r$//' "$report" | grep -E -A1 '^FAIL! +: ' >&2 || true
            ui_failed+=("$name ($failed failed, exit code $code)")
        fi
    done
    [ ${#ui_failed[@]} -eq 0 ] ||
        fail "the window's tests under Wine: ${ui_failed[*]} (reports in $win/tests/*_test.txt)"
    step "the window's ${#ui_tests[@]} test programs under Wine: ${ui_totals[0]} passed, ${ui_totals[2]} skipped"
fi

# --- The round trip ------------------------------------------------------------------------------
work="$win/roundtrip"
rm -rf "$work"
mkdir -p "$work/linux-run" "$work/wine-run"

# Runs one command on both sides: Linux with unix paths, Wine with Windows paths, each in a
# working folder of its own without Vorlan.cfg (so backups go beside the slots). An argument @NAME
# is the path NAME below each side's root ($linux_root, $wine_root); "stdin=FILE" first feeds a
# file to both. Sets $linux_out/$wine_out (output and error stream, CR LF turned into LF:
# Windows' text mode writes it) and $linux_code/$wine_code.
both() {
    local input=/dev/null
    if [[ "$1" == stdin=* ]]; then
        input="${1#stdin=}"
        shift
    fi
    local -a linux_args=() wine_args=()
    local arg
    for arg in "$@"; do
        case "$arg" in
        @*)
            linux_args+=("$linux_root/${arg#@}")
            wine_args+=("$(winpath "$wine_root/${arg#@}")")
            ;;
        *)
            linux_args+=("$arg")
            wine_args+=("$arg")
            ;;
        esac
    done
    set +e
    linux_out=$(cd "$work/linux-run" && "$linux/vorlan-cli" "${linux_args[@]}" <"$input" 2>&1)
    linux_code=$?
    wine_out=$(cd "$work/wine-run" &&
        timeout -k 10 120 wine "$win/vorlan-cli.exe" "${wine_args[@]}" <"$input" 2>&1)
    wine_code=$?
    set -e
    # Paths in messages: each side's root becomes ROOT, and Windows' separators in such a line
    # slashes.
    linux_out="${linux_out//"$linux_root"/ROOT}"
    wine_out=$(printf '%s' "${wine_out//"$(winpath "$wine_root")"/ROOT}" | sed 's/\r$//' |
        sed '/ROOT/s|\\|/|g')
}

# Fails unless both sides exited alike and printed the same.
same_output() {
    local what="$1"
    if [ "$linux_code" != "$wine_code" ]; then
        printf '%s\n--- Linux (exit code %s):\n%s\n--- Wine (exit code %s):\n%s\n' "$what" \
            "$linux_code" "$linux_out" "$wine_code" "$wine_out" >&2
        fail "$what: the exit codes differ"
    fi
    if [ "$linux_out" != "$wine_out" ]; then
        diff <(printf '%s\n' "$linux_out") <(printf '%s\n' "$wine_out") >&2 || true
        fail "$what: the outputs differ (< Linux, > Wine)"
    fi
}

# Fails unless two folders hold the same names and every file in them the same bytes.
same_files() {
    local what="$1" a="$2" b="$3"
    local names_a names_b name
    names_a=$(cd "$a" && find . -type f | LC_ALL=C sort)
    names_b=$(cd "$b" && find . -type f | LC_ALL=C sort)
    if [ "$names_a" != "$names_b" ]; then
        diff <(printf '%s\n' "$names_a") <(printf '%s\n' "$names_b") >&2 || true
        fail "$what: the folders hold different files ($a, $b)"
    fi
    while IFS= read -r name; do
        cmp "$a/$name" "$b/$name" >&2 || fail "$what: $name differs"
    done <<<"$names_a"
}

# The sequence numbers of backup names, one a line: what the two sides must agree on, since the
# rest of a name is the time each side made it.
sequences() {
    local line numbers=""
    while IFS= read -r line; do numbers+="${line%%_*} "; done <<<"$1"
    printf '%s' "$numbers"
}

# Fails unless two folders of a slot's backups hold backups of the same sequence numbers, each with
# the same files, and the same files beside them (the sequence counter).
same_backups() {
    local what="$1" a="$2" b="$3"
    local list_a list_b name_a name_b name
    while IFS= read -r name; do
        cmp "$a/$name" "$b/$name" >&2 || fail "$what: $name differs"
    done < <(cd "$a" && find . -mindepth 1 -maxdepth 1 ! -type d)
    [ "$(cd "$a" && find . -mindepth 1 -maxdepth 1 ! -type d | LC_ALL=C sort)" = \
        "$(cd "$b" && find . -mindepth 1 -maxdepth 1 ! -type d | LC_ALL=C sort)" ] ||
        fail "$what: the files beside the backups differ"
    list_a=$(cd "$a" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort)
    list_b=$(cd "$b" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort)
    [ "$(sequences "$list_a")" = "$(sequences "$list_b")" ] ||
        fail "$what: Linux has the backups $(sequences "$list_a"), Wine $(sequences "$list_b")"
    while IFS=$'\t' read -r name_a name_b; do
        same_files "$what: backup $name_b" "$a/$name_a" "$b/$name_b"
    done < <(paste <(printf '%s\n' "$list_a") <(printf '%s\n' "$list_b"))
}

# The manifest (data/windows/vorlan.manifest) is in both programs: without it a write below
# Program Files would land in the VirtualStore, and narrow strings would not be UTF-8.
manifest_programs=(vorlan-cli.exe vorlan-make-demo.exe)
[ -f "$win/vorlan.exe" ] && manifest_programs+=(vorlan.exe)
for program in "${manifest_programs[@]}"; do
    for setting in 'level="asInvoker"' '>UTF-8</activeCodePage>' '>true</longPathAware>'; do
        grep -qF "$setting" "$win/$program" || fail "$program lacks $setting in its manifest"
    done
done
step "the manifest is in ${manifest_programs[*]}"

# The same demo folders from both programs, byte for byte.
"$linux/vorlan-make-demo" "$work/demo" >/dev/null
(cd "$work" && timeout -k 10 120 wine "$win/vorlan-make-demo.exe" "$(winpath "$work/demo-wine")") \
    >/dev/null || fail "vorlan-make-demo.exe under Wine"
same_files "vorlan-make-demo" "$work/demo" "$work/demo-wine"
step "vorlan-make-demo: Linux and Wine write the same demo folders"

# Every demo slot, read by both: dump and check (the demo holds slots beyond the games' limits).
linux_root="$work/demo"
wine_root="$work/demo"
slots=0
for game in ufo tftd; do
    # Every slot folder, also the empty one and the one in lower case.
    for slot in "$work/demo/$game"/*/; do
        name="$game/$(basename "$slot")"
        both dump "@$name" --game "$game"
        same_output "dump $name"
        both check "@$name" --game "$game" --json
        same_output "check --json $name"
        slots=$((slots + 1))
    done
    both slots "@$game"
    same_output "slots $game"
done
step "slots, dump and check --json: the same for all $slots demo slots"

# One slot of each game in folders named with umlauts, a copy for each side.
linux_root="$work/linux/Über See"
wine_root="$work/wine/Über See"
for root in "$linux_root" "$wine_root"; do
    mkdir -p "$root/UFO" "$root/TFTD"
    cp -r "$work/demo/ufo/GAME_1" "$root/UFO/GAME_1"
    cp -r "$work/demo/tftd/GAME_2" "$root/TFTD/GAME_2"
done
printf '%s\n' '{"money": 1234567, "soldiers": {"0": {"name": "Jörg Übermut"}}}' >"$work/patch-1.json"
printf '%s\n' '{"money": 7}' >"$work/patch-2.json"

for pair in ufo:UFO/GAME_1 tftd:TFTD/GAME_2; do
    game="${pair%%:*}"
    slot="${pair#*:}"
    folder="$(dirname "$slot")"
    compare_slots() { same_files "$1" "$linux_root/$slot" "$wine_root/$slot"; }

    both slots "@$folder"
    [ "$linux_code" -eq 0 ] || fail "slots $folder: exit code $linux_code: $linux_out"
    same_output "slots Über See/$folder"
    step "$game: slots in Über See/$folder: the same"

    both dump "@$slot" --game "$game"
    same_output "dump Über See/$slot"
    step "$game: dump: the same JSON"

    both stdin="$work/patch-1.json" apply "@$slot" --game "$game" -
    [ "$linux_code" -eq 0 ] || fail "apply: exit code $linux_code: $linux_out"
    same_output "apply"
    compare_slots "apply"
    both dump "@$slot" --game "$game"
    same_output "dump after apply"
    grep -q '"money": 1234567' <<<"$wine_out" || fail "apply: the money did not change"
    grep -q '"name": "Jörg Übermut"' <<<"$wine_out" || fail "apply: the name did not change"
    step "$game: apply of money and a soldier's name: the same bytes in all 16 files"

    both backup "@$slot" --game "$game"
    [ "$linux_code" -eq 0 ] || fail "backup: exit code $linux_code: $linux_out"
    linux_backup="$linux_out"
    wine_backup="$wine_out"
    # The names hold the local time of each run; the sequence number before it must agree.
    [ "$(sequences "$linux_backup")" = "$(sequences "$wine_backup")" ] ||
        fail "backup: Linux made $linux_backup, Wine $wine_backup"
    same_backups "backup" "$linux_root/$folder/Vorlan-Sicherungen/$(basename "$slot")" \
        "$wine_root/$folder/Vorlan-Sicherungen/$(basename "$slot")"
    compare_slots "backup"
    step "$game: backup $wine_backup: the same backups"

    both stdin="$work/patch-2.json" apply "@$slot" --game "$game" -
    same_output "second apply"
    compare_slots "second apply"
    set +e
    linux_out=$(cd "$work/linux-run" && "$linux/vorlan-cli" restore "$linux_root/$slot" "$linux_backup" \
        --game "$game" 2>&1)
    linux_code=$?
    wine_out=$(cd "$work/wine-run" && timeout -k 10 120 wine "$win/vorlan-cli.exe" restore \
        "$(winpath "$wine_root/$slot")" "$wine_backup" --game "$game" 2>&1 | sed 's/\r$//')
    wine_code=${PIPESTATUS[0]}
    set -e
    if [ "$linux_code" -ne 0 ] || [ "$wine_code" -ne 0 ]; then
        fail "restore: exit codes $linux_code (Linux), $wine_code (Wine): $linux_out / $wine_out"
    fi
    [ "$(sequences "$linux_out")" = "$(sequences "$wine_out")" ] ||
        fail "restore: Linux backed up the present as $linux_out, Wine as $wine_out"
    compare_slots "restore"
    # The slot holds the backup's files again, and nothing else: no journal, no staged file. The
    # empty lock file of the slot's writers stays, as it does after every save.
    backup_files="$wine_root/$folder/Vorlan-Sicherungen/$(basename "$slot")/$wine_backup"
    for name in "$wine_root/$slot"/* "$wine_root/$slot"/.[!.]*; do
        [ -e "$name" ] || continue
        [ "$(basename "$name")" != .vorlan-sperre ] || continue
        cmp -s "$name" "$backup_files/$(basename "$name")" ||
            fail "restore: $(basename "$name") is not the backup's"
    done
    both backups "@$slot" --game "$game"
    [ "$(sequences "$linux_out")" = "$(sequences "$wine_out")" ] ||
        fail "backups: Linux lists $(sequences "$linux_out"), Wine $(sequences "$wine_out")"
    same_backups "restore" "$linux_root/$folder/Vorlan-Sicherungen/$(basename "$slot")" \
        "$wine_root/$folder/Vorlan-Sicherungen/$(basename "$slot")"
    step "$game: restore of $wine_backup: the same bytes, the backup's"

    both check "@$slot" --game "$game"
    same_output "check"
    both check "@$slot" --game "$game" --json
    same_output "check --json"
    step "$game: check: the same findings (exit code $wine_code)"
done

step_started=$started
step "passed"
