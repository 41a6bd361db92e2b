#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Non-interactive; does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev libqt6sql6-odbc libgl-dev
  libsqlite3-dev sqlite3
  unixodbc unixodbc-dev odbc-postgresql
  postgresql
  libgtest-dev
  xvfb xauth
  fonts-dejavu-core
  qt6-translations-l10n
  libfreexl-dev gnumeric
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
