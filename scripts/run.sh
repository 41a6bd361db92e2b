#!/usr/bin/env bash
# Installs what is missing, builds, lays out the sample program and data
# folder under sample/ on first use, and starts the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh

root=$(pwd)
if [ ! -f sample/program/KXKlient.ini ]; then
  # KXKlient.ini holds the data folder in a field of 50 characters: a checkout
  # deeper than that reaches its sample through a short link instead.
  base="$root/sample"
  if [ ${#base} -gt 44 ]; then
    mkdir -p sample
    base="/tmp/nelvind-sample-$(id -u)"
    ln -sfn "$root/sample" "$base"
  fi
  build/kobrax/kobraxtool layout "$base/program" "$base/data"
fi
# The program folder is the folder of the program file: the program runs from
# a copy of the fresh build in sample/program.
cp -f build/app/Nelvind sample/program/Nelvind
exec sample/program/Nelvind "$@"
