#!/usr/bin/env bash
# bench/server/maskjamfor.sh BUILD_DIR WORK_DIR PRODUCTS [ROUNDS]
#
# The T mask import into a PostgreSQL company read against the same import
# into a SQLite company of the same size, run by run: per round a fresh run
# and a second run on each engine, the two engines taking turns at going
# first, and the server's speed as a share of SQLite's. The server is the one
# psql reaches with PGHOST, PGPORT and PGUSER (as for jamfor.sh); the script
# makes and drops its databases nv_mask and nv_mask_0 there.
#
# Both companies are laid out once (the generator writes the same company
# each time) and copied back before each fresh run: the server's from a
# template database, SQLite's from a copy of its file. After a copy the
# script waits a second, so that neither run pays for the writing out of
# the copy.
#
# With PGLOG naming the server's log file (as for jamfor.sh), each round
# also reads the server's statement floor against SQLite: after the
# measured runs, each server run once more with every statement logged, and
# those statements sent again alone by nelvind-server-floor, through the
# same driver, into a copy of the company as it was before the run.
set -euo pipefail
bygg=$(cd "$1" && pwd)
arb=$2
produkter=$3
rundor=${4:-5}
: "${PGHOST:?PGHOST, PGPORT and PGUSER name the server}"
port=${PGPORT:-5432}
anvandare=${PGUSER:-postgres}
anslutning="Driver={PostgreSQL Unicode};Server=$PGHOST;Port=$port;Database=nv_mask;Uid=$anvandare;Pwd=${PGPASSWORD:-};"

fart() { sed -n 's/.*lines_per_s=\([0-9]*\).*/\1/p' | tail -1; }
sql() { psql -qX -d postgres "$@" >/dev/null; }

rm -rf "$arb"
mkdir -p "$arb"
sql -c "DROP DATABASE IF EXISTS nv_mask" -c "DROP DATABASE IF EXISTS nv_mask_0" -c "CREATE DATABASE nv_mask"
KOBRAX_SQL_ODBC=$anslutning "$bygg/bench/nelvind-bench-gen" "$arb/server/prog" "$arb/server/data" "$produkter" 3 0.3 --server >/dev/null
sql -c "CREATE DATABASE nv_mask_0 TEMPLATE nv_mask"
"$bygg/bench/nelvind-bench-gen" "$arb/sqlite/prog" "$arb/sqlite/data" "$produkter" 3 0.3 >/dev/null
cp "$arb/sqlite/data/FTG001.mdb" "$arb/sqlite.mdb"

ny_server() { sql -c "DROP DATABASE nv_mask" -c "CREATE DATABASE nv_mask TEMPLATE nv_mask_0"; sleep 1; }
ny_sqlite() {
    rm -f "$arb/sqlite/data/FTG001.mdb-wal" "$arb/sqlite/data/FTG001.mdb-shm"
    cp "$arb/sqlite.mdb" "$arb/sqlite/data/FTG001.mdb"
    sleep 1
}
kör() { QT_QPA_PLATFORM=offscreen "$bygg/bench/nelvind-bench" "$arb/$1/prog" "Bench T-mask" 2>/dev/null | fart; }
kopia() { sql -c "DROP DATABASE IF EXISTS $2" -c "CREATE DATABASE $2 TEMPLATE $1"; }
logga() { psql -qX -d postgres -c "ALTER SYSTEM SET log_statement='$1'" -c "SELECT pg_reload_conf()" >/dev/null; }
# Records per second of the server's run from the company named, its
# statements sent alone: the run once more, logged, then replayed.
golv() {
    kopia "$1" nv_mask
    local fran; fran=$(stat -c %s "$PGLOG")
    logga all
    local rader
    rader=$(QT_QPA_PLATFORM=offscreen "$bygg/bench/nelvind-bench" "$arb/server/prog" "Bench T-mask" 2>/dev/null |
        sed -n 's/.*lines=\([0-9]*\).*/\1/p' | tail -1)
    logga none
    kopia "$1" nv_mask_golv
    local s
    s=$("$bygg/bench/server/nelvind-server-floor" "${anslutning/nv_mask;/nv_mask_golv;}" "$PGLOG" "$fran" |
        sed -n 's/.*seconds=\([0-9.]*\).*/\1/p')
    echo "$rader / $s" | bc
}

if [ -n "${PGLOG:-}" ]; then
    printf '%-8s %-8s %8s %8s %6s %6s  %8s %8s %6s %6s\n' round first "srv new" "sql new" share floor \
        "srv 2nd" "sql 2nd" share floor
else
    printf '%-8s %-8s %8s %8s %6s  %8s %8s %6s\n' round first "srv new" "sql new" share "srv 2nd" "sql 2nd" share
fi
for r in $(seq "$rundor"); do
    if [ $((r % 2)) = 1 ]; then ordning="server sqlite"; else ordning="sqlite server"; fi
    declare -A ny=() andra=()
    for m in $ordning; do
        "ny_$m"
        ny[$m]=$(kör "$m")
        [ "$m" = server ] && [ -n "${PGLOG:-}" ] && kopia nv_mask nv_mask_mellan
        andra[$m]=$(kör "$m")
    done
    andel() { echo "$1 / $2" | bc -l; }
    if [ -n "${PGLOG:-}" ]; then
        golv_ny=$(golv nv_mask_0)
        golv_andra=$(golv nv_mask_mellan)
        printf '%-8s %-8s %8s %8s %6.2f %6.2f  %8s %8s %6.2f %6.2f\n' "$r" "${ordning%% *}" \
            "${ny[server]}" "${ny[sqlite]}" "$(andel "${ny[server]}" "${ny[sqlite]}")" "$(andel "$golv_ny" "${ny[sqlite]}")" \
            "${andra[server]}" "${andra[sqlite]}" "$(andel "${andra[server]}" "${andra[sqlite]}")" \
            "$(andel "$golv_andra" "${andra[sqlite]}")"
    else
        printf '%-8s %-8s %8s %8s %6.2f  %8s %8s %6.2f\n' "$r" "${ordning%% *}" \
            "${ny[server]}" "${ny[sqlite]}" "$(andel "${ny[server]}" "${ny[sqlite]}")" \
            "${andra[server]}" "${andra[sqlite]}" "$(andel "${andra[server]}" "${andra[sqlite]}")"
    fi
done
sql -c "DROP DATABASE IF EXISTS nv_mask" -c "DROP DATABASE IF EXISTS nv_mask_0" \
    -c "DROP DATABASE IF EXISTS nv_mask_mellan" -c "DROP DATABASE IF EXISTS nv_mask_golv"
