#!/bin/sh
# Nightly exchange with the accounting program: its lists in, the new orders out.
# Folders and database from /etc/default/mivo-server (MIVO_AKTARIM_GELEN, MIVO_AKTARIM_GIDEN, MIVO_DATABASE).
set -u
GELEN=${MIVO_AKTARIM_GELEN:-/var/lib/mivo-server/gelen}
GIDEN=${MIVO_AKTARIM_GIDEN:-/var/lib/mivo-server/giden}
VT=${MIVO_DATABASE:-/var/lib/mivo-server/mivo.sqlite}
durum=0
# In this order: a customer's representative, a movement's customer, an invoice line's stock must be there first.
for tur in reps customers stocks movements invoice-lines collection-lines order-states; do
  f="$GELEN/$tur.csv"
  [ -f "$f" ] || continue
  if mivo-server import "$tur" "$f" --database "$VT"; then
    mv "$f" "$f.$(date +%Y%m%d-%H%M%S).ok"
  else
    durum=1   # the file stays for the dealer to mend; nothing of it went in
  fi
done
mkdir -p "$GIDEN"
mivo-server export-orders --new --database "$VT" --out "$GIDEN/siparisler-$(date +%Y%m%d-%H%M%S).csv" || durum=1
exit $durum
