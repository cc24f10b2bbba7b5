#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it without
# installing it: its contents, then its programs run from an extracted copy
# (the converter window offscreen, the command-line converter on a clip).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if ! log=$(cd "$build" && cpack -G DEB 2>&1); then
  echo "$log"
  exit 1
fi
deb=$(ls -t "$build"/quorrel_*_*.deb | head -n 1)
echo "package: $deb"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/quorrel ./usr/bin/quorrel-convert ./usr/bin/bundle \
            ./usr/share/applications/tarnwell-quorrel.desktop ./usr/share/applications/ambervane-bundle.desktop \
            ./usr/share/icons/hicolor/128x128/apps/tarnwell-quorrel.png \
            ./usr/share/icons/hicolor/128x128/apps/ambervane-bundle.png \
            ./usr/lib/quorrel/LibAV/libquorrel-media.so ./usr/lib/quorrel/quorrel-profiles/Formats.dat; do
  grep -q " $path\( \|$\)" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libavcodec || { echo "the package declares no FFmpeg dependency"; exit 1; }

scratch=$(mktemp -d)
trap 'kill "${gui:-0}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
# A user of its own: nothing of the machine's user is read or written.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i sine -t 1 -c:v mpeg4 -c:a mp2 \
  "$scratch/clip.avi"
mkdir "$scratch/out"
"$scratch/root/usr/bin/quorrel-convert" -q -o "$scratch/out" "$scratch/clip.avi"
[ -s "$scratch/out/clip.mp4" ] || { echo "the packaged quorrel-convert wrote nothing"; exit 1; }
echo "quorrel-convert: converted a clip"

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
echo "quorrel: started offscreen"
