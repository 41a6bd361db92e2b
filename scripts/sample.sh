#!/usr/bin/env bash
# Lays out the sample program and data folder under sample/ on first use, and
# keeps a deep checkout's sample reachable. Run by scripts/run.sh after the
# build; NELVIND_KOBRAXTOOL names another kobraxtool than build/'s.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)
tool=${NELVIND_KOBRAXTOOL:-build/kobrax/kobraxtool}

# KXKlient.ini holds the data folder in a field of 50 characters: a checkout
# deeper than that reaches its sample through a short link in /tmp instead,
# named by the user and a short hash of the checkout's path, so that no two
# checkouts share one.
base="$root/sample"
if [ ${#base} -gt 44 ]; then
  mkdir -p sample
  hash=$(printf '%s' "$root" | sha1sum | cut -c1-8)
  base="/tmp/nelvind-sample-$(id -u)-$hash"
  # Made again when it is missing or points elsewhere (a link of a checkout
  # that was moved, or a /tmp cleared at boot).
  if [ "$(readlink "$base" 2>/dev/null)" != "$root/sample" ]; then
    if [ -e "$base" ] && [ ! -L "$base" ]; then
      echo "sample.sh: $base is in the way of the sample's link; remove it and run again" >&2
      exit 1
    fi
    ln -sfn "$root/sample" "$base"
  fi
fi

klient=sample/program/KXKlient.ini
if [ ! -f "$klient" ]; then
  "$tool" layout "$base/program" "$base/data"
  exit 0
fi
# A sample laid out by another checkout's path (a copied checkout, or the one
# link that all deep checkouts once shared) names that checkout's data folder
# in record 2 (bytes 92 to 141): it is pointed at this checkout's own.
named=$(LC_ALL=C dd if="$klient" bs=1 skip=92 count=50 2>/dev/null | sed 's/ *$//')
if [ "$(cd "$named" 2>/dev/null && pwd -P)" != "$root/sample/data" ]; then
  LC_ALL=C printf '%-50s' "$base/data/" | LC_ALL=C dd of="$klient" bs=1 seek=92 conv=notrunc 2>/dev/null
  echo "sample.sh: $klient named $named; it now names $base/data/"
fi
