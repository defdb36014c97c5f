#!/usr/bin/env bash
# The manual page as man shows it, in a UTF-8 locale and in the C locale: no
# formatting warnings, every way to run the program that --help lists in the
# synopsis (and not in the description), and the arrow of the comparison's
# "Field: old → new" readable ("->" where the locale has no arrow).
#   man-page.sh <page.1.gz> <program>
set -euo pipefail
page=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# The forms: the "Usage:" line and the lines after it that name the program.
name=$(basename "$program")
env ASAN_OPTIONS=detect_leaks=0 LC_ALL=C.UTF-8 "$program" --help \
  | awk -v name="$name" '
      /^Usage: / { on = 1 }
      on && $0 !~ ("^(Usage:|[ \t]*or:)?[ \t]*" name "( |$)") { exit }
      on { sub(/^(Usage:|[ \t]*or:)?[ \t]*/, ""); gsub(/[ \t]+/, " "); print }' >"$work/forms"
if [ "$(wc -l <"$work/forms")" -lt 2 ]; then
  echo "error: --help lists fewer than two forms:" >&2
  cat "$work/forms" >&2
  exit 1
fi

# The text of one section of the rendered page, blanks collapsed.
section() {
  awk -v title="$1" '$0 == title { on = 1; next } /^[A-Z]/ { on = 0 } on' "$2" | tr -s ' \n' ' '
}

for locale in C.UTF-8 C; do
  rendered="$work/page-$locale"
  if ! LC_ALL=$locale MANWIDTH=250 man --warnings -P cat -l "$page" >"$rendered" 2>"$work/warnings" \
      || [ -s "$work/warnings" ]; then
    echo "error ($locale): man reports:" >&2
    cat "$work/warnings" >&2
    fail=1
  fi
  synopsis=$(section SYNOPSIS "$rendered")
  description=$(section DESCRIPTION "$rendered")
  while IFS= read -r form; do
    if [[ "$synopsis" != *"$form"* ]]; then
      echo "error ($locale): the synopsis lacks \"$form\": $synopsis" >&2
      fail=1
    fi
    if [[ "$description" == *"$form"* ]]; then
      echo "error ($locale): the description holds the form \"$form\"" >&2
      fail=1
    fi
  done <"$work/forms"
  if [ "$locale" = C ]; then arrow='->'; else arrow='→'; fi
  if ! grep -qF "Field: old $arrow new" "$rendered"; then
    echo "error ($locale): no \"Field: old $arrow new\" in the page:" >&2
    grep -F 'Field:' "$rendered" >&2 || true
    fail=1
  fi
done
[ "$fail" = 0 ] && echo "the manual page shows $(wc -l <"$work/forms") forms and the arrow in UTF-8 and C"
exit "$fail"
