#!/usr/bin/env bash
# The sample set-up of two deep checkouts: each gets a sample of its own
# through a short link of its own, the link is made again when it is missing
# or points elsewhere, and a sample that names another checkout's data folder
# is pointed at its own.
#   test_sample.sh SCRIPTS_DIR KOBRAXTOOL
set -euo pipefail
scripts=$1
export NELVIND_KOBRAXTOOL=$(realpath "$2")

scratch=$(mktemp -d)
# The links in /tmp that lead into the scratch folder go with it.
cleanup() {
  for l in /tmp/nelvind-sample-*; do
    [ -L "$l" ] && case "$(readlink "$l")" in "$scratch"/*) rm -f "$l" ;; esac
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A checkout of the scripts alone, deeper than KXKlient.ini's 50 characters.
checkout() {
  local dir="$scratch/$1/a-checkout-path-longer-than-the-record-field-of-fifty/nelvind"
  mkdir -p "$dir/scripts"
  cp "$scripts/sample.sh" "$dir/scripts/"
  chmod +x "$dir/scripts/sample.sh"
  (cd "$dir" && pwd -P)
}
# The data folder that record 2 of a checkout's KXKlient.ini names.
named() { LC_ALL=C dd if="$1/sample/program/KXKlient.ini" bs=1 skip=92 count=50 2>/dev/null | sed 's/ *$//'; }
# That folder, resolved, must be the checkout's own sample/data.
own_data() {
  local d; d=$(named "$1")
  [ "$(cd "$d" && pwd -P)" = "$1/sample/data" ] || fail "$1 reaches $d, not its own sample"
  [ -f "$d/FTG001.mdb" ] || fail "$d holds no company"
}

one=$(checkout one)
two=$(checkout two)
[ ${#one} -gt 50 ] && [ ${#two} -gt 50 ] || fail "checkouts not deep enough"
"$one/scripts/sample.sh" >/dev/null
"$two/scripts/sample.sh" >/dev/null
link1=$(dirname "$(named "$one")"); link2=$(dirname "$(named "$two")")
[ "$link1" != "$link2" ] || fail "both checkouts share the link $link1"
[ ${#link1} -le 44 ] || fail "link $link1 too long for the record"
own_data "$one"
own_data "$two"
[ -f "$one/sample/data/NELVIND.TXT" ] && [ -f "$two/sample/data/NELVIND.TXT" ] || fail "two samples expected"

# The link gone (a /tmp cleared at boot), or taken over by the other checkout:
# the next run makes it again.
rm "$link1"
"$one/scripts/sample.sh" >/dev/null
own_data "$one"
ln -sfn "$two/sample" "$link1"
"$one/scripts/sample.sh" >/dev/null
own_data "$one"
own_data "$two"

# A sample that names another checkout's data folder (as the one link that
# every deep checkout once shared did) is pointed at its own.
printf '%-50s' "$link2/data/" | LC_ALL=C dd of="$one/sample/program/KXKlient.ini" bs=1 seek=92 conv=notrunc 2>/dev/null
"$one/scripts/sample.sh" >/dev/null
own_data "$one"
[ "$(named "$one")" = "$link1/data/" ] || fail "record 2 names $(named "$one")"
[ "$(wc -c <"$one/sample/program/KXKlient.ini")" -eq 144 ] || fail "KXKlient.ini changed size"
echo "two samples, each on its own link"
