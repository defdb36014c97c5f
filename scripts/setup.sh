#!/usr/bin/env bash
# Installs what the project needs on Debian 12, if it is missing. Safe to run
# again: it installs nothing that is already there.
#   scripts/setup.sh [--windows]
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  nlohmann-json3-dev libicu-dev libsqlite3-dev libxxhash-dev
  fonts-dejavu-core fonts-liberation2
  xvfb xauth x11-utils xdotool imagemagick libx11-dev openbox
  clang libclang-rt-14-dev
  help2man groff-base man-db desktop-file-utils appstream shared-mime-info dpkg-dev file lintian
  chromium tidy python3
)

# --windows: what the Windows build needs as well (scripts/build-windows.sh):
# the MinGW-w64 cross compiler, Wine to run its programs and tests, NSIS for
# the installer, zip and xz for the archives, dpkg-dev and Tcl to unpack
# Debian's SQLite source and make its single-file amalgamation, rsvg-convert
# and icotool for the program's icon.
windows=0
if [[ ${1:-} == --windows ]]; then
  windows=1
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis zip unzip xz-utils
             dpkg-dev tcl librsvg2-bin icoutils)
fi

sudo=""
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
fi

# The Windows build compiles Debian's own sources (`apt-get source`), which
# needs source entries: added beside the binary ones when there are none.
if [[ $windows == 1 ]] && command -v apt-get >/dev/null 2>&1 \
   && ! grep -Eqs '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
        /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "Adding Debian's source entries: /etc/apt/sources.list.d/kv-debian-src.sources"
  $sudo tee /etc/apt/sources.list.d/kv-debian-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $sudo apt-get update -q
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
  echo "error: apt-get is not available; install these packages by hand: ${missing[*]}" >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ] && [ -z "$sudo" ]; then
  echo "error: installing packages needs root; run as root or install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" || {
    echo "error: could not install: ${missing[*]}" >&2
    exit 1
  }
fi
