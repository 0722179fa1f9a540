#!/usr/bin/env bash
# Installs the Debian packages the build, the game and its tests need, when any is missing.
# Sourced by ./play and ./check; as root it installs, otherwise it prints the one command to run.
SAUCER_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  clang libclang-rt-14-dev
)

saucer_install_deps() { saucer_install_packages "${SAUCER_PACKAGES[@]}"; }

# Installs whichever of the named packages are missing.
saucer_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Saucer needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null || true
  apt-get install -y -qq "${missing[@]}" >/dev/null
}

# The browser test's own tools (./check plays the web build in them): Chromium, its driver,
# Selenium and an image library for the screenshots. Asked for only where the web build is.
SAUCER_BROWSER_TEST_PACKAGES=(chromium chromium-driver python3-selenium python3-pil)

saucer_install_browser_test_deps() {
  local SAUCER_PACKAGES=("${SAUCER_BROWSER_TEST_PACKAGES[@]}")
  saucer_install_deps
}

# The browser build's own tools, asked for by ./web only, so ./play never pulls the compiler for
# WebAssembly: emscripten, the Debian source tools (dpkg-source unpacks the libraries' source
# packages) and tclsh (SQLite's source makes its one-file amalgamation with it).
SAUCER_WEB_PACKAGES=(
  emscripten dpkg-dev xz-utils tcl python3 cmake ninja-build make gcc
  nlohmann-json3-dev libfmt-dev libcli11-dev fonts-dejavu-core
)

saucer_install_web_deps() { saucer_install_packages "${SAUCER_WEB_PACKAGES[@]}"; }
