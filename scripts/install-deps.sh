#!/usr/bin/env bash
# Installs what building, running and testing Kalvo need on Debian 12, if anything is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgtest-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core wpolish wamerican
  xvfb xdotool x11-xkb-utils imagemagick libgl-dev qt6-translations-l10n
  xclip x11-xserver-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
