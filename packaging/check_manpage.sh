#!/usr/bin/env bash
# The manual page shows as man shows it, and lists every option of the binary's --help.
# usage: check_manpage.sh LANERUN PAGE
set -euo pipefail
bin=$1 page=$2
shown=$(MANWIDTH=100 LC_ALL=C.UTF-8 man -l "$page" 2>&1)
grep -q '^NAME' <<<"$shown" || { echo "man -l $page shows no NAME section:"; echo "$shown" | head; exit 1; }
missing=0
for opt in $("$bin" --help | grep -oE '^  --[a-z0-9-]+'); do
  if ! grep -qE "^ +$opt( |$)" <<<"$shown"; then
    echo "$opt is in --help but not among the page's options"
    missing=1
  fi
done
# groff's own warnings: a page that renders with them renders wrong somewhere.
warnings=$(zcat -f "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1 || true)
[ -z "$warnings" ] || { echo "groff warns: $warnings"; missing=1; }
exit $missing
