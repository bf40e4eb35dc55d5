#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
set -euo pipefail
pkgs=(g++ cmake ninja-build make pkg-config
      qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-image-formats-plugins
      libgif-dev libimagequant-dev libjpeg62-turbo-dev libxcb1-dev libgtest-dev libgmock-dev
      qt6-translations-l10n fonts-symbola xvfb xauth
      python3 python3-html5lib python3-tinycss2
      # the capture helper: shared-memory grabs and the pointer's picture
      libxcb-shm0-dev libxcb-xfixes0-dev
      # its tests: synthetic input, a private session bus and a stand-in portal
      xdotool dbus dbus-x11 python3-dbus python3-gi
      # benchmarks: Xlib's XShmGetImage, ImageMagick's import and convert as peers
      libx11-dev libxext-dev imagemagick
      # the generated galleries' checks in a headless browser
      chromium
      # the gallery benchmark: its photos and its Pillow peer
      mate-backgrounds python3-pil)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
