#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, and
# nothing that is already there; then checks that CMake finds every package
# the build looks for, so that a set-up that cannot work says so before any
# build starts.
#
# VARNOK_SETUP_PACKAGES replaces the package list (the set-up test uses it
# to ask for a package that does not exist).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Only real package names: a virtual one (such as libqt6charts6-dev) never
# shows as installed, so it would make every run install again. Qt Charts'
# CMake package needs Qt OpenGL's, which --no-install-recommends does not
# bring. clang's runtimes (libFuzzer, its sanitizers) are only a
# recommendation of clang; locales brings the locale sources the locale
# tests compile; poppler-utils gives pdftotext and pdftoppm for the print
# tests; xvfb and xauth run the program in a real window for screenshots,
# xdotool sends it keys and clicks and imagemagick's import takes the pictures;
# openbox is the window manager of the user's walk (tests/app/walk), so that
# windows get frames, focus and sizes as on a desktop, x11-utils' xprop
# tells when it has taken the screen, and the walk pings the program through
# the X server with xcb (libxcb1-dev) to learn when it has handled the keys. The help file is compiled by
# qhelpgenerator (qt6-documentation-tools) and shown on Qt Help, whose CMake
# package is in qt6-tools-dev; Qt Help keeps its index in SQLite, whose Qt
# driver libqt6sql6-sqlite is only a recommendation. The viewer reads the
# help file's tables itself through Qt Sql (qt6-base-dev) before Qt Help
# does. The help pages are
# made HTML by md4c, the CommonMark converter (libmd4c-dev, with its HTML
# writer libmd4c-html0-dev); the build takes qhelpgenerator's entry for a
# missing page out of the help file through SQLite (libsqlite3-dev).
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev ccache
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  qt6-tools-dev qt6-documentation-tools libqt6sql6-sqlite libmd4c-dev libmd4c-html0-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core poppler-utils locales
  xvfb xauth xdotool imagemagick openbox x11-utils libxcb1-dev
)
if [[ -n ${VARNOK_SETUP_PACKAGES:-} ]]; then
  read -r -a packages <<<"$VARNOK_SETUP_PACKAGES"
fi

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for p in "${packages[@]}"; do
  is_installed "$p" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq || echo "setup: apt-get update failed; trying the package lists there are" >&2
  # One package at a time after a failed batch, so the message can name
  # the package that cannot be had.
  if ! DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    failed=()
    for p in "${missing[@]}"; do
      is_installed "$p" && continue
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$p" >/dev/null 2>&1 || failed+=("$p")
    done
    if ((${#failed[@]})); then
      echo "setup: cannot install these Debian packages: ${failed[*]}" >&2
      exit 1
    fi
  fi
fi

# The configure probe: the same find_package calls as the build, in a
# scratch folder. It prints the Debian package to install for what is missing.
probe_build=$(mktemp -d)
trap 'rm -rf "$probe_build"' EXIT
if ! cmake -S "$root/scripts/setup-probe" -B "$probe_build" -G Ninja >"$probe_build/probe.log" 2>&1; then
  grep -h "^setup: " "$probe_build/probe.log" >&2 || cat "$probe_build/probe.log" >&2
  echo "setup: the build cannot be configured on this machine" >&2
  exit 1
fi
