#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Sourced by ./run and ./test; pass extra package names as arguments.
splash_install_deps() {
  # One package a line, so that additions merge cleanly.
  local wanted=(
    build-essential
    cmake
    pkg-config
    libsdl2-dev
    libsdl2-image-dev
    libsdl2-ttf-dev
    libsdl2-mixer-dev
    libasound2-dev
    libx11-dev
    libbox2d-dev
    nlohmann-json3-dev
    libsqlite3-dev
    libcurl4-openssl-dev
    libgtest-dev
    libcpp-httplib-dev
    fonts-dejavu-core
    fonts-wqy-microhei
    xvfb
    xauth
    x11-utils
    desktop-file-utils
    appstream
    "$@"
  )
  local missing=()
  local pkg
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" || return 1
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    return 1
  fi
}
