#!/bin/sh
# Brings translations/*.ts up to date with the texts of the sources: new texts
# are added unfinished (for a translator to do in Qt Linguist), texts gone
# from the sources are dropped. The English file holds only the plural forms
# of the texts with a count (%n).
#   scripts/update-translations.sh [output folder]   (default: translations/)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/translations}
lupdate=${LUPDATE:-$(command -v lupdate6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
[ -x "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
options="-no-obsolete -locations none -extensions cpp,h -silent"
for lang in de pl; do
  "$lupdate" $options "$root/src" -target-language "$lang" -ts "$out/kv-item-viewer_$lang.ts"
done
"$lupdate" $options -pluralonly "$root/src" -target-language en -ts "$out/kv-item-viewer_en.ts"
