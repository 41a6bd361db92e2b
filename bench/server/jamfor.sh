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
#
# With PGLOG naming the server's log file (scripts/pg.sh writes DIR/server.log),
# each import run has a second floor beside it: the same run once more with
# every statement logged, and those statements sent again in their order with
# their values by nelvind-server-floor, through the same driver, into a copy
# of the company as it was before the run: what the server, the driver and
# the round trips of the program's own statements cost without the program.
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
kopia() { psql -qX -d postgres -c "DROP DATABASE IF EXISTS $2" -c "CREATE DATABASE $2 TEMPLATE $1" >/dev/null; }
logga() { psql -qX -d postgres -c "ALTER SYSTEM SET log_statement='$1'" -c "SELECT pg_reload_conf()" >/dev/null; }
# The run and, with PGLOG, its statement floor beside it.
run() {
    local namn=$1 def=$2
    [ -n "${PGLOG:-}" ] && kopia nv_bench nv_bench_fore
    printf '%-24s %10s\n' "$namn" "$(program "$def")"
    [ -n "${PGLOG:-}" ] || return 0
    kopia nv_bench nv_bench_efter
    kopia nv_bench_fore nv_bench
    local fran; fran=$(stat -c %s "$PGLOG")
    logga all
    local rader; rader=$(QT_QPA_PLATFORM=offscreen "$bygg/bench/nelvind-bench" "$arb/prog" "$def" 2>/dev/null | sed -n 's/.*lines=\([0-9]*\).*/\1/p' | tail -1)
    logga none
    kopia nv_bench_fore nv_bench_golv
    local s; s=$("$bygg/bench/server/nelvind-server-floor" "$(anslutning nv_bench_golv)" "$PGLOG" "$fran" | sed -n 's/.*seconds=\([0-9.]*\).*/\1/p')
    printf '%-24s %10.0f   (the run'"'"'s statements alone, %s s)\n' "  statement floor" "$(echo "$rader / $s" | bc -l)" "$s"
    kopia nv_bench_efter nv_bench
    psql -qX -d postgres -c "DROP DATABASE nv_bench_fore" -c "DROP DATABASE nv_bench_efter" -c "DROP DATABASE nv_bench_golv" >/dev/null
}

printf '%-24s %10s\n' run lines_per_s
for r in $(seq "$rundor"); do
    company
    run "eio fresh ($r)" "(EIO)"
    run "eio re-import ($r)" "(EIO)"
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
    run "tmask fresh ($r)" "Bench T-mask"
    run "tmask second run ($r)" "Bench T-mask"
done
psql -qX -d postgres -c "DROP DATABASE IF EXISTS nv_bench" -c "DROP DATABASE IF EXISTS nv_bench_copy" >/dev/null
