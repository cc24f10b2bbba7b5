#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: its contents,
# lintian (no error or warning), its AppStream metainfo and manual pages, then
# its programs run from an extracted copy (--help and --version without a
# window, the converter window offscreen, the command-line converter on a
# clip, a player of the media module with the system's SDL). Run as root, as
# in CI, it also installs the package with apt-get, converts from /usr/bin and
# purges it again, checking that nothing is left.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rm -f "$build"/quorrel_*_*.deb "$build"/quorrel-dbgsym_*_*.ddeb
if ! log=$(cd "$build" && cpack -G DEB 2>&1); then
  echo "$log"
  exit 1
fi
deb=$(ls -t "$build"/quorrel_*_*.deb | head -n 1)
ddeb=$(ls -t "$build"/quorrel-dbgsym_*_*.ddeb 2>/dev/null | head -n 1 || true)
echo "package: $deb"
[ -n "$ddeb" ] || { echo "no debug symbols package was made"; exit 1; }
echo "debug symbols: $ddeb"

contents=$(dpkg-deb -c "$deb")
required=(./usr/bin/quorrel ./usr/bin/quorrel-convert ./usr/bin/bundle
  ./usr/share/applications/tarnwell-quorrel.desktop ./usr/share/applications/ambervane-bundle.desktop
  ./usr/lib/quorrel/LibAV/libquorrel-media.so ./usr/lib/quorrel/quorrel-profiles/Formats.dat
  ./usr/lib/quorrel/translations/quorrel_de.qm ./usr/lib/quorrel/translations/quorrel_fr.qm
  ./usr/share/doc/quorrel/copyright ./usr/share/doc/quorrel/changelog.gz
  ./usr/share/man/man1/quorrel.1.gz ./usr/share/man/man1/quorrel-convert.1.gz ./usr/share/man/man1/bundle.1.gz
  ./usr/share/bash-completion/completions/quorrel-convert ./usr/share/zsh/vendor-completions/_quorrel-convert
  ./usr/share/metainfo/com.tarnwell.quorrel.metainfo.xml)
for icon in tarnwell-quorrel ambervane-bundle; do
  for size in 16 24 32 48 64 128 256; do
    required+=("./usr/share/icons/hicolor/${size}x${size}/apps/$icon.png")
  done
  required+=("./usr/share/icons/hicolor/scalable/apps/$icon.svg")
done
for path in "${required[@]}"; do
  grep -q " $path\( \|$\)" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
if grep -Ei 'sdl[^/]*\.so' <<<"$contents"; then
  echo "the package ships an SDL library of its own"
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libavcodec libsdl2-2.0-0; do
  grep -q "$dependency" <<<"$depends" || { echo "the package does not depend on $dependency"; exit 1; }
done
echo "contents: complete, no SDL of its own"

# Every tag shown; only errors and warnings (lintian's default level) fail.
echo "== lintian -I --pedantic"
lintian --fail-on error,warning -I --pedantic "$deb" "$ddeb" 2>&1 | grep -v "running with root privileges" || true
if ! lintian --fail-on error,warning "$deb" "$ddeb" >/dev/null 2>&1; then
  echo "lintian found errors or warnings"
  exit 1
fi
echo "lintian: no error, no warning"

scratch=$(mktemp -d)
stop_gui() { if [ -n "${gui:-}" ]; then kill "$gui" 2>/dev/null || true; fi; }
trap 'stop_gui; rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/com.tarnwell.quorrel.metainfo.xml"
for page in quorrel quorrel-convert bundle; do
  file="$scratch/root/usr/share/man/man1/$page.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; echo "the manual page of $page has faults"; exit 1; }
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "^NAME" || { echo "the manual page of $page renders empty"; exit 1; }
done
echo "manual pages: render without warnings"

# A user of its own: nothing of the machine's user is read or written.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# --help and --version answer without a window: a platform plug-in that does
# not exist would end any program that tried to open one.
for program in quorrel quorrel-convert bundle; do
  QT_QPA_PLATFORM=no-such-platform "$scratch/root/usr/bin/$program" --version | head -n 1 | grep -q "^$program (.*) [0-9]" ||
    { echo "$program --version does not answer"; exit 1; }
  QT_QPA_PLATFORM=no-such-platform "$scratch/root/usr/bin/$program" --help | grep -q "^Usage: $program" ||
    { echo "$program --help does not answer"; exit 1; }
done
echo "--help and --version: answered without a window"

ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i sine -t 1 -c:v mpeg4 -c:a mp2 \
  "$scratch/clip.avi"
mkdir "$scratch/out"
"$scratch/root/usr/bin/quorrel-convert" -q -o "$scratch/out" "$scratch/clip.avi"
[ -s "$scratch/out/clip.mp4" ] || { echo "the packaged quorrel-convert wrote nothing"; exit 1; }
echo "quorrel-convert: converted a clip"

# A player of the packaged media module, with its private copy of the system's SDL.
QM_PROGRAM_DIR="$scratch/root/usr/lib/quorrel" "$build/tests/engine_loading_tests" \
  --gtest_filter='InstalledPlayer.*' --gtest_brief=1
echo "player: played a clip from the package with the system's SDL"

# The window's start-up makes the work folders only after the catalogue and the
# settings loaded without a failure (a failure stops at its error window).
"$scratch/root/usr/bin/quorrel" >"$scratch/gui.log" 2>&1 &
gui=$!
for _ in $(seq 1 60); do
  [ -d "$HOME/Documents/Tarnwell/Tarnwell Quorrel/Output" ] && break
  kill -0 "$gui" 2>/dev/null || { cat "$scratch/gui.log"; echo "the packaged quorrel ended at start-up"; exit 1; }
  sleep 0.5
done
[ -d "$HOME/Documents/Tarnwell/Tarnwell Quorrel/Output" ] || { cat "$scratch/gui.log"; echo "the packaged quorrel did not finish starting"; exit 1; }
kill -0 "$gui" 2>/dev/null || { echo "the packaged quorrel ended"; exit 1; }
kill "$gui"
wait "$gui" 2>/dev/null || true
gui=
echo "quorrel: started offscreen"

# Installing needs root; the package of a machine that already has one is left alone.
if [ "$(id -u)" -ne 0 ]; then
  echo "install, run and purge: skipped (not root; CI runs them as root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' quorrel 2>/dev/null | grep -q "install ok installed"; then
  echo "install, run and purge: skipped (a quorrel package is installed on this machine already)"
  exit 0
fi
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(realpath "$deb")" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; echo "apt-get could not install the package"; exit 1; }
trap 'stop_gui; DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quorrel >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
[ "$(command -v quorrel-convert)" = /usr/bin/quorrel-convert ] || { echo "quorrel-convert is not in /usr/bin"; exit 1; }
quorrel-convert --version | head -n 1
rm -rf "$scratch/out" && mkdir "$scratch/out"
(cd "$scratch" && /usr/bin/quorrel-convert -q -o out clip.avi)
[ -s "$scratch/out/clip.mp4" ] || { echo "the installed quorrel-convert wrote nothing"; exit 1; }
if [ -f /usr/share/man/man1/quorrel-convert.1.gz ]; then
  LC_ALL=C.UTF-8 MANWIDTH=80 man quorrel-convert 2>/dev/null | grep -q "quorrel-convert" ||
    { echo "man quorrel-convert does not render"; exit 1; }
else
  echo "man quorrel-convert: not checked (this machine's dpkg leaves manual pages out)"
fi
echo "installed: /usr/bin/quorrel-convert converted a clip"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quorrel >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; echo "apt-get could not purge the package"; exit 1; }
if dpkg-query -W -f='${Status}' quorrel 2>/dev/null | grep -q "ok"; then
  dpkg-query -W -f='${Status}\n' quorrel
  echo "the package is still known to dpkg after the purge"
  exit 1
fi
left=0
while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    echo "left after the purge: $path"
    left=1
  fi
done <<<"$files"
for folder in /usr/lib/quorrel /usr/share/doc/quorrel; do
  [ ! -e "$folder" ] || { echo "left after the purge: $folder"; left=1; }
done
[ "$left" -eq 0 ] || exit 1
echo "purged: nothing left"
