#!/usr/bin/env bash
# bench/samtidig/jamfor.sh BUILD_DIR WORK_DIR PRODUCTS
#
# How long another writer of the company waits while an import runs: a
# generated SQLite company (nelvind-bench-gen), and nelvind-other-writer
# making one short change every 20 ms, first alone (its floor: the change
# without an import beside it) and then beside the EIO import, its
# re-import and the T mask import. Prints the writer's figures per run.
set -euo pipefail
bygg=$(cd "$1" && pwd)
arb=$2
produkter=$3

rm -rf "$arb"
mkdir -p "$arb"
"$bygg/bench/nelvind-bench-gen" "$arb/prog" "$arb/data" "$produkter" 3 0.3 >/dev/null
db="$arb/data/FTG001.mdb"

# The writer beside a command: its figures once the command has ended.
bredvid() {
    local ut="$arb/skrivare.txt"
    coproc SKRIVARE { "$bygg/bench/samtidig/nelvind-other-writer" "$db" 20 >"$ut"; }
    sleep 0.2
    "$@" >/dev/null 2>&1
    exec {SKRIVARE[1]}>&-
    wait "$SKRIVARE_PID" || true
    cat "$ut"
}
program() { QT_QPA_PLATFORM=offscreen "$bygg/bench/nelvind-bench" "$arb/prog" "$1"; }

printf '%-18s %s\n' "alone" "$(bredvid sleep 3)"
printf '%-18s %s\n' "eio fresh" "$(bredvid program "(EIO)")"
printf '%-18s %s\n' "eio re-import" "$(bredvid program "(EIO)")"
printf '%-18s %s\n' "tmask fresh" "$(bredvid program "Bench T-mask")"
