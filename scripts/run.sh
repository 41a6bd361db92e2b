#!/usr/bin/env bash
# Installs what is missing, builds, lays out the sample program and data
# folder under sample/ on first use, and starts the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh

scripts/sample.sh
# The program folder is the folder of the program file: the program runs from
# a copy of the fresh build in sample/program.
cp -f build/app/Nelvind sample/program/Nelvind
exec sample/program/Nelvind "$@"
