#!/bin/sh
# A second start installs nothing: with the packages in place, paketleri_kur calls
# neither apt-get nor sudo, also for a user who is not root.
set -eu
KOK="$1"
sahte="$(mktemp -d)"
trap 'rm -rf "$sahte"' EXIT
for k in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/cagrilar"\nexit 1\n' "$k" "$sahte" > "$sahte/$k"
  chmod +x "$sahte/$k"
done
printf '#!/bin/sh\n[ "${1:-}" = -u ] && { echo 1000; exit 0; }\nexec /usr/bin/id "$@"\n' > "$sahte/id"
chmod +x "$sahte/id"

. "$KOK/tools/ortam.sh"
eksik=""
for p in $MIVO_PAKETLER; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && continue
  if apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: (none)'; then
    echo "FAIL: $p cannot be installed under that name (a virtual package?); dpkg will never report it installed"
    exit 1
  fi
  eksik="$eksik $p"
done
if [ -n "$eksik" ]; then
  echo "SKIP: not installed on this machine:$eksik"
  exit 77
fi
PATH="$sahte:$PATH" bash -c ". '$KOK/tools/ortam.sh'; paketleri_kur"
if [ -s "$sahte/cagrilar" ]; then
  echo "FAIL: a start with every package installed ran:"
  cat "$sahte/cagrilar"
  exit 1
fi
echo "PASS: nothing installed, no apt-get, no sudo"
