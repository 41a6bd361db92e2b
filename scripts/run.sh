#!/usr/bin/env bash
# Installs what is missing, builds, lays out the sample program and data
# folder under sample/ on first use, and starts the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh

root=$(pwd)
if [ ! -f sample/program/KXKlient.ini ]; then
  build/kobrax/kobraxtool layout "$root/sample/program" "$root/sample/data"
fi
# The program folder is the folder of the program file: the program runs from
# a copy of the fresh build in sample/program.
cp -f build/app/Nelvind sample/program/Nelvind
exec sample/program/Nelvind "$@"
