#!/usr/bin/env bash
# bench/server/jamfor.sh BUILD_DIR WORK_DIR PRODUCTS [ROUNDS]
#
# Runs the EIO and T mask imports into a PostgreSQL company and reads them
# against psql's COPY of the same final rows, ROUNDS times (default 2). The
# server is the one psql reaches with PGHOST, PGPORT and PGUSER (for example
# the throw-away server of scripts/pg.sh: PGHOST=127.0.0.1
# PGPORT=$(cat DIR/port) PGUSER=postgres); the script makes and drops its
# databases nv_bench and nv_bench_copy there.
#
# Per round: a fresh company (nelvind-bench-gen --server), the EIO import
# and its re-import; a fresh company and the T mask import and its second
# run; then the final rows of the EIO run (Produkt and Levprislista, copied
# out with COPY TO) loaded with COPY FROM into the same empty tables of a
# second database, in one transaction: the floor.
set -euo pipefail
bygg=$(cd "$1" && pwd)
arb=$2
produkter=$3
rundor=${4:-2}
: "${PGHOST:?PGHOST, PGPORT and PGUSER name the server}"
port=${PGPORT:-5432}
anvandare=${PGUSER:-postgres}
anslutning() { echo "Driver={PostgreSQL Unicode};Server=$PGHOST;Port=$port;Database=$1;Uid=$anvandare;Pwd=${PGPASSWORD:-};"; }

fart() { sed -n 's/.*lines_per_s=\([0-9]*\).*/\1/p' | tail -1; }
ny() {
    psql -qX -d postgres -c "DROP DATABASE IF EXISTS $1" -c "CREATE DATABASE $1" >/dev/null
}
company() {
    rm -rf "$arb"
    mkdir -p "$arb"
    ny nv_bench
    KOBRAX_SQL_ODBC=$(anslutning nv_bench) "$bygg/bench/nelvind-bench-gen" "$arb/prog" "$arb/data" "$produkter" 3 0.3 --server >/dev/null
}
program() { QT_QPA_PLATFORM=offscreen "$bygg/bench/nelvind-bench" "$arb/prog" "$1" 2>/dev/null | fart; }

printf '%-24s %10s\n' run lines_per_s
for r in $(seq "$rundor"); do
    company
    printf '%-24s %10s\n' "eio fresh ($r)" "$(program "(EIO)")"
    printf '%-24s %10s\n' "eio re-import ($r)" "$(program "(EIO)")"
    rader=$(psql -qXAt -d nv_bench -c "SELECT (SELECT count(*) FROM produkt) + (SELECT count(*) FROM levprislista)")
    psql -qX -d nv_bench -c "\\copy produkt TO '$arb/produkt.copy'" -c "\\copy levprislista TO '$arb/levprislista.copy'"
    # The floor: an empty copy of the schema, the same rows loaded in one go.
    ny nv_bench_copy
    pg_dump -s nv_bench | psql -qX -d nv_bench_copy >/dev/null
    start=$(date +%s.%N)
    psql -qX -d nv_bench_copy -v ON_ERROR_STOP=1 <<SQL
BEGIN;
\\copy produkt FROM '$arb/produkt.copy'
\\copy levprislista FROM '$arb/levprislista.copy'
COMMIT;
SQL
    slut=$(date +%s.%N)
    rader_fil=$(( $(wc -l < "$arb/data/Filer/EIO.TXT") ))
    printf '%-24s %10.0f   (%s rows in %.3f s; as EIO lines/s)\n' "copy floor ($r)" \
        "$(echo "$rader_fil / ($slut - $start)" | bc -l)" "$rader" "$(echo "$slut - $start" | bc -l)"

    company
    printf '%-24s %10s\n' "tmask fresh ($r)" "$(program "Bench T-mask")"
    printf '%-24s %10s\n' "tmask second run ($r)" "$(program "Bench T-mask")"
done
psql -qX -d postgres -c "DROP DATABASE IF EXISTS nv_bench" -c "DROP DATABASE IF EXISTS nv_bench_copy" >/dev/null
