#!/usr/bin/env bash
# Regenerates every file in resources/ with kestvane-resgen: fabric textures, the normal
# map, brand marks and named colours, then (through the garment renderer, under a virtual
# X server) the product images, the hero image and the turntable videos.
# Usage: tools/resgen/regenerate.sh [kestvane-resgen options], for example
#   tools/resgen/regenerate.sh --contact-sheet contact-sheet.png
#   tools/resgen/regenerate.sh --only textures,normal --out /tmp/resources
# BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh --tests
if ! command -v ffmpeg >/dev/null 2>&1; then
  if [[ $(id -u) -ne 0 ]]; then sudo=sudo; else sudo=; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends ffmpeg
fi
build="${BUILD_DIR:-build}"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$build" --target kestvane-resgen
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR="$runtime" xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/resgen/kestvane-resgen" "$@"
