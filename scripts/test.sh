#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest, with a
# PostgreSQL server of its own for the server-engine tests (stopped at the end,
# also when tests fail).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install.sh
scripts/build.sh

pgdir=$(mktemp -d /tmp/nelvind-pg.XXXXXX)
trap '"$root/scripts/pg.sh" stop "$pgdir"' EXIT
NELVIND_PG_ODBC=$("$root/scripts/pg.sh" start "$pgdir")
export NELVIND_PG_ODBC
export QT_QPA_PLATFORM=offscreen

cd build
ctest --output-on-failure -j "$(nproc)" --timeout 600
