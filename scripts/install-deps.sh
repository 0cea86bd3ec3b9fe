#!/usr/bin/env bash
# The one list of Debian packages that the build, the tests and the game need.
# Idempotent: when everything is present it installs nothing and prints nothing.
set -euo pipefail

PACKAGES=(
  # build and test tools
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick sox zip
  vorbis-tools ffmpeg sndfile-programs
  # engine dependencies
  libsqlite3-dev libfreetype-dev libwebm-dev libvpx-dev
  libogg-dev libtheora-dev libvorbis-dev libfaad-dev
  liblz4-dev libstb-dev libutfcpp-dev picojson-dev libunibreak-dev
  libsparsehash-dev librapidxml-dev
  zlib1g-dev libminizip-dev libpcre2-dev libturbojpeg0-dev libyuv-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libsdl2-dev
  fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
