#!/usr/bin/env bash
# Installs what is missing, builds and starts the app.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
exec build/app/kestvane "$@"
