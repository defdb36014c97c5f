#!/bin/sh
# The translations are complete and current: lupdate finds no text of the
# sources that the .ts files lack (nor one they hold that is gone), and
# lrelease finds every entry finished. A new English text without its German
# and Polish translations fails here.
#   translations-current.sh <source root> <lupdate> <lrelease>
set -u
root=$1
export LUPDATE=$2
lrelease=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/translations/*.ts "$work"/
"$root"/scripts/update-translations.sh "$work" || exit 1
status=0
for ts in "$root"/translations/*.ts; do
  name=$(basename "$ts")
  if ! cmp -s "$ts" "$work/$name"; then
    echo "$name is not current: run scripts/update-translations.sh and translate what it adds."
    diff -u "$ts" "$work/$name" | grep '^[-+] *<source>' | head -20
    status=1
  fi
  report=$("$lrelease" "$ts" -qm "$work/${name%.ts}.qm" 2>&1)
  echo "$report" | grep -q ' 0 unfinished)' || { echo "$name: $report"; status=1; }
  if echo "$report" | grep -q 'untranslated'; then
    echo "$name: $report"
    status=1
  fi
done
exit $status
