# shellcheck shell=bash disable=SC2154
# What the scripts that run the Windows build under Wine share; sourced, never run on its own.
# The caller sets WINEPREFIX, and `tag`: the name its lines start with.
#
# No question about installing Wine's Mono or Gecko (no program here needs either), no debug
# chatter. Wine reads file names and arguments in the locale's encoding, so umlauts reach a
# program only under a UTF-8 locale.
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export LC_ALL=C.UTF-8

step_started=$SECONDS
# One line per step, with the seconds it took.
step() {
    printf '%s: %s (%d s)\n' "$tag" "$*" $((SECONDS - step_started))
    step_started=$SECONDS
}
fail() {
    printf '%s: FAILED: %s\n' "$tag" "$*" >&2
    exit 1
}
# The Windows form of an absolute path, on the drive Wine maps to /.
winpath() {
    local path="$1"
    printf 'Z:%s' "${path//\//\\}"
}

# Debian's Wine keeps its own fonts (Tahoma and the rest) where a prefix does not find them; Wine
# then takes a math font for the dialog font, whose tall lines put the text of every input field
# below its box. A Windows machine has Tahoma: the prefix gets Wine's copy in C:\windows\Fonts.
copy_wine_fonts() {
    local font
    for font in /usr/share/wine/fonts/*.ttf; do
        [ -e "$WINEPREFIX/drive_c/windows/Fonts/${font##*/}" ] ||
            cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    done
}

# One wineserver for the whole run, started by the caller with `wineserver --persistent` and
# its helper programs by a `wine wineboot` whose output goes nowhere. Started by the first
# program instead, they would hold the pipe of that program's output open, and every
# $(wine ...) would wait the seconds the server lingers after its last program. A server still
# running in this prefix (the set-up's, or one of a run that was stopped) ends first: only a new
# one can be made persistent.
end_wineserver() {
    wineserver --kill >/dev/null 2>&1 || true
    wineserver --wait
}
