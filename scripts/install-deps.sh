#!/usr/bin/env bash
# Installs the Debian packages of the groups named, only those missing:
#   build  what compiling and running Lumarind need
#   test   what its tests need besides
#   bench  what its benchmarks need besides (peers and photos)
# With --print it prints the packages of the groups named, one a line, and
# installs nothing.
set -euo pipefail

build=(g++ cmake ninja-build make pkg-config
       qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-image-formats-plugins qt6-translations-l10n
       libgif-dev libimagequant-dev libjpeg62-turbo-dev libxcb1-dev
       # the one PNG writer (Qt's sets only the compression level)
       libpng-dev zlib1g-dev
       # the palette's and the gallery's symbol captions (DejaVu lacks them)
       fonts-symbola
       # the capture helper: shared-memory grabs and the pointer's picture
       libxcb-shm0-dev libxcb-xfixes0-dev
       # xdg-open, through which the browser and the file manager are asked to open things
       xdg-utils)
test=(libgtest-dev libgmock-dev xvfb xauth
      # the generated galleries' checks: a strict parser and a headless browser
      python3 python3-html5lib python3-tinycss2 chromium
      # the capture helper's tests: synthetic input, a private session bus and a stand-in portal
      xdotool dbus dbus-x11 python3-dbus python3-gi
      # the install test's validators and manual-page reader
      desktop-file-utils appstream man-db
      # the benchmarks, which every test build compiles: Xlib's XShmGetImage
      libx11-dev libxext-dev)
bench=(# the peers: ImageMagick's import and convert, GraphicsMagick's gm,
       # vips and vipsthumbnail, scrot
       imagemagick graphicsmagick libvips-tools scrot
       # GNU time: the peak memory of a peer's run
       time
       # the gallery benchmark: its photos (bench/make-corpus.sh) and its Pillow peer
       mate-backgrounds python3-pil)

print=0
if [ "${1:-}" = --print ]; then
  print=1
  shift
fi
[ $# -gt 0 ] || { echo "usage: $0 [--print] build|test|bench..." >&2; exit 2; }
pkgs=()
for group in "$@"; do
  case "$group" in
    build) pkgs+=("${build[@]}") ;;
    test) pkgs+=("${test[@]}") ;;
    bench) pkgs+=("${bench[@]}") ;;
    *) echo "$0: no group '$group' (build, test, bench)" >&2; exit 2 ;;
  esac
done
if [ "$print" = 1 ]; then
  printf '%s\n' "${pkgs[@]}"
  exit 0
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
