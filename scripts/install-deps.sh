#!/usr/bin/env bash
# Installs what building, running and testing Kalvo need on Debian 12, if anything is missing,
# and generates the Polish locale.
set -euo pipefail

packages=(
  cmake ninja-build g++ qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgtest-dev libbenchmark-dev
  libqt6sql6-sqlite libqt6sql6-psql postgresql
  fonts-liberation fonts-dejavu-core wpolish wamerican
  xvfb xdotool x11-xkb-utils imagemagick libgl-dev qt6-translations-l10n locales
  xclip x11-xserver-utils x11-utils sqlite3
  dpkg-dev desktop-file-utils appstream lintian man-db
  clang libclang-rt-14-dev ccache
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program's users run it under a Polish locale, and so do the tests. Enabled in
# /etc/locale.gen, so that a later configure of locales or libc-l10n keeps it.
if ! locale -a | grep -qx 'pl_PL.utf8'; then
  echo "Generating the locale pl_PL.UTF-8"
  if grep -q '^# *pl_PL.UTF-8 UTF-8' /etc/locale.gen; then
    $sudo sed -i 's/^# *\(pl_PL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^pl_PL.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'pl_PL.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen
fi
if ! locale -a | grep -qx 'pl_PL.utf8'; then
  echo "The locale pl_PL.UTF-8 is missing after locale-gen" >&2
  exit 1
fi
