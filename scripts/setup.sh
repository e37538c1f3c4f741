#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, but only those missing,
# so a second run costs a fraction of a second; and configures a build folder. Sourced by
# run.sh and test.sh.
set -euo pipefail

ZEMVO_PACKAGES=(
  cmake ninja-build g++ libtsan2 pkg-config clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev zlib1g-dev liblzo2-dev libvorbis-dev libogg-dev libopenal-dev libminizip-dev
  libsdl2-dev libx11-dev libxtst-dev libepoxy-dev libgl-dev libegl-dev libgles-dev libopengl-dev libgl1-mesa-dri libegl-mesa0
  libstb-dev libfreetype-dev fonts-dejavu-core
  zip unzip sox vorbis-tools
  xvfb matchbox-window-manager openbox icewm dbus-x11
)

zemvo_missing_packages() {
  local p
  for p in "${ZEMVO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

zemvo_install_packages() {
  local missing
  missing=$(zemvo_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing missing packages:" $missing
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# zemvo_configure BUILD_DIR [CMAKE_ARGS...]: configures a Ninja RelWithDebInfo build in BUILD_DIR;
# CMake's output goes to BUILD_DIR.configure.log and is shown only when configuring fails.
zemvo_configure() {
  local build=$1
  shift
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > "$build.configure.log" 2>&1 \
    || { cat "$build.configure.log"; return 1; }
}
