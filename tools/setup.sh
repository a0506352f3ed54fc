#!/usr/bin/env bash
# Installs the Debian packages the app and its tests need; does nothing when all are present.
# Usage: tools/setup.sh [--tests]
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-declarative-dev qt6-quick3d-dev qt6-multimedia-dev qt6-shadertools-dev
  # QML runtime modules that the -dev packages do not pull in
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-templates qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes qml6-module-quick3d qml6-module-qtmultimedia
  # video back end
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  # fonts and icons, found by family name at run time
  fonts-inter fonts-jetbrains-mono fonts-material-design-icons-iconfont
  # a working OpenGL under X
  libgl1-mesa-dri libegl1
)
test_packages=(
  qml6-module-qttest xvfb xauth
  dbus at-spi2-core python3 python3-pyatspi gir1.2-atspi-2.0 xdotool imagemagick
  appstream desktop-file-utils
  nodejs
)

if [[ "${1:-}" == "--tests" ]]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "installed" ]] || missing+=("$p")
done

# npm ships with some Node.js builds and as its own package with others.
if [[ "${1:-}" == "--tests" ]] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if (( ${#missing[@]} )); then
  echo "Installing: ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
