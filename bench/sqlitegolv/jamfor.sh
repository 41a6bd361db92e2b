#!/usr/bin/env bash
# bench/sqlitegolv/jamfor.sh BUILD_DIR WORK_DIR PRODUCTS [ROUNDS]
#
# Runs the program and its floor side by side on the same generated company:
# EIO fresh, EIO re-import, T mask fresh and T mask second run, FINFO fresh
# and FINFO re-import, ROUNDS times (default 3; the program goes first in odd
# rounds, the floor in even ones), and prints per run the program's and the
# floor's speed and their ratio. After each pair it checks that both wrote the
# same rows (every column but ID and the time of the change).
set -euo pipefail
bygg=$(cd "$1" && pwd)
arb=$2
produkter=$3
rundor=${4:-3}

rm -rf "$arb"
mkdir -p "$arb"
"$bygg/bench/nelvind-bench-gen" "$arb/prog" "$arb/data" "$produkter" 3 0.3 >/dev/null
cp "$arb/data/FTG001.mdb" "$arb/grund.mdb"

fart() { sed -n 's/.*lines_per_s=\([0-9]*\).*/\1/p' | tail -1; }

# The company of a run: a fresh copy of the generated one.
ny() {
    rm -f "$1" "$1-wal" "$1-shm"
    cp "$arb/grund.mdb" "$1"
}

# Both companies hold the same rows.
lika() {
    local a=$1 b=$2
    for t in Produkt Levprislista Prodaltprodnr; do
        local kol
        kol=$(sqlite3 "$a" "SELECT group_concat('\"' || name || '\"') FROM pragma_table_info('$t')
                            WHERE name NOT IN ('ID', 'Förändringsdatum')")
        local skillnad
        skillnad=$(sqlite3 "$a" "ATTACH '$b' AS b;
            SELECT (SELECT count(*) FROM (SELECT $kol FROM main.\"$t\" EXCEPT SELECT $kol FROM b.\"$t\"))
                 + (SELECT count(*) FROM (SELECT $kol FROM b.\"$t\" EXCEPT SELECT $kol FROM main.\"$t\"))")
        if [ "$skillnad" != 0 ]; then
            echo "  $t: $skillnad rows differ between $a and $b" >&2
            return 1
        fi
    done
}

program() { QT_QPA_PLATFORM=offscreen "$bygg/bench/nelvind-bench" "$arb/prog" "$1" 2>/dev/null | fart; }
golv() { "$bygg/bench/sqlitegolv/nelvind-sqlite-floor" "$1" "$arb/data" "$2" 25 | fart; }

printf '%-22s %10s %10s %6s\n' run program floor ratio
for r in $(seq "$rundor"); do
    for slag in eio tmask finfo; do
        case $slag in
            eio) definition="(EIO)" ;;
            tmask) definition="Bench T-mask" ;;
            finfo) definition="(FINFO)" ;;
        esac
        ny "$arb/data/FTG001.mdb"
        ny "$arb/golv.mdb"
        for varv in fresh again; do
            # Whoever runs first after a fresh run pays for the disk writing out what
            # that run wrote, so the two take turns at going first.
            if [ $((r % 2)) = 1 ]; then
                p=$(program "$definition")
                g=$(golv "$slag" "$arb/golv.mdb")
            else
                g=$(golv "$slag" "$arb/golv.mdb")
                p=$(program "$definition")
            fi
            printf '%-22s %10s %10s %6s\n' "$slag $varv ($r)" "$p" "$g" "$(echo "scale=2; $p / $g" | bc)"
            lika "$arb/data/FTG001.mdb" "$arb/golv.mdb" || exit 1
        done
    done
done
