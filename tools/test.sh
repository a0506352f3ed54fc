#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test under a
# virtual X server (the 3D and window tests need one).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --tests
tools/build.sh -DKESTVANE_WERROR=ON -DKESTVANE_BUILD_TESTS=ON
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
