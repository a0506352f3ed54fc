#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test under a
# virtual X server (the 3D and window tests need one).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --tests
# Test-only npm packages (for example the glTF validator), one package.json per test folder.
shopt -s nullglob
for manifest in tests/*/package.json; do
  dir=$(dirname "$manifest")
  if [[ ! -d "$dir/node_modules" || "$manifest" -nt "$dir/node_modules" ]]; then
    (cd "$dir" && npm install --no-audit --no-fund --loglevel=error && touch node_modules)
  fi
done
shopt -u nullglob
tools/build.sh -DKESTVANE_WERROR=ON -DKESTVANE_BUILD_TESTS=ON
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
# Tests draw as the app does, on the basic render loop (see app/main.cpp).
export QSG_RENDER_LOOP=basic
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
