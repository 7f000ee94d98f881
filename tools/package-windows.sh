#!/usr/bin/env bash
# Puts the Windows build together into a ZIP a player unpacks anywhere and runs:
#   tools/package-windows.sh WINDOWS_BUILD_DIR OUTPUT_DIR
# writes OUTPUT_DIR/vorlan-<version>-windows.zip and prints its path. The folder in it holds the
# two programs, both language files, the Qt DLLs and plugins the window loads, Qt's German texts
# for the standard dialogs, the MinGW runtime DLLs, and the licences of Qt and the runtime with a
# note where their sources are.
set -euo pipefail

win="$(cd "${1:?usage: tools/package-windows.sh WINDOWS_BUILD_DIR OUTPUT_DIR}" && pwd)"
out="$(cd "${2:?usage: tools/package-windows.sh WINDOWS_BUILD_DIR OUTPUT_DIR}" && pwd)"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"

fail() {
    printf 'package-windows: %s\n' "$*" >&2
    exit 1
}
[ -f "$win/vorlan.exe" ] || fail "$win/vorlan.exe is missing: build the window for Windows first"
qt=$(sed -n 's/^VORLAN_QT_MINGW:[A-Z]*=//p' "$win/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$win/CMakeCache.txt")
[ -n "$qt" ] && [ -n "$version" ] || fail "$win is not a build of the window for Windows"

name="vorlan-$version-windows"
stage="$win/package/$name"
rm -rf "$win/package"
mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" "$stage/translations" \
    "$stage/licenses"

# --- The programs and their texts ----------------------------------------------------------------
cp "$win/vorlan.exe" "$win/vorlan-cli.exe" "$source_dir/data/Language.txt" \
    "$source_dir/data/English.txt" "$stage/"
x86_64-w64-mingw32-strip "$stage/vorlan.exe" "$stage/vorlan-cli.exe"

# --- Qt ------------------------------------------------------------------------------------------
# Only what the window loads: three modules, the windows platform and the native style. qt.conf
# makes Qt look for its plugins and translations beside the program, wherever it was unpacked.
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/"
translations=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
cp "$translations/qtbase_de.qm" "$stage/translations/"
printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' \
    >"$stage/qt.conf"

# --- The MinGW runtime ---------------------------------------------------------------------------
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
    [ -f "$found" ] || fail "the MinGW runtime $dll is not found"
    cp "$(realpath "$found")" "$stage/"
done

# --- Licences and where the sources are ----------------------------------------------------------
cp "$qt/LICENSES/LGPL-3.0-only.txt" "$stage/licenses/Qt-LGPL-3.0-only.txt"
cp "$qt/LICENSES/GPL-3.0-only.txt" "$stage/licenses/Qt-GPL-3.0-only.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/MinGW-GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/MinGW-w64-winpthreads.txt"
qt_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$qt/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake")
package_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo unknown; }
sed 's/$/\r/' >"$stage/licenses/SOURCES.txt" <<EOF
Third-party parts of this folder and where their sources are

Qt $qt_version (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, plugins\\, translations\\)
  Licence: GNU LGPL 3.0 (Qt-LGPL-3.0-only.txt, with the GPL 3.0 it refers to in Qt-GPL-3.0-only.txt).
  Built unchanged but for one line (the windows platform plugin asks for Direct2D together with
  DirectWrite) from Debian's source package qt6-base $qt_version+dfsg:
  https://sources.debian.org/src/qt6-base/ (apt-get source qt6-base). The translations come from
  Debian's qt6-translations-l10n $(package_version qt6-translations-l10n).
  You may replace the Qt DLLs with your own build of the same version.

MinGW-w64 runtime (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll)
  libstdc++ and libgcc: GNU GPL 3.0 with the GCC Runtime Library Exception; winpthreads: MIT
  (expat) licence. Both texts in MinGW-GCC-runtime.txt and MinGW-w64-winpthreads.txt.
  Sources: Debian's source packages gcc-mingw-w64 $(package_version gcc-mingw-w64-x86-64-posix-runtime)
  and mingw-w64 $(package_version mingw-w64-common): https://sources.debian.org/src/gcc-mingw-w64/
  and https://sources.debian.org/src/mingw-w64/
EOF

# --- The ZIP -------------------------------------------------------------------------------------
zip_file="$out/$name.zip"
rm -f "$zip_file"
(cd "$win/package" && zip -q -r -X "$zip_file" "$name")
printf '%s\n' "$zip_file"
