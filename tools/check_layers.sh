#!/usr/bin/env bash
# Checks that includes only go down the layers of game/README.md:
#   platform <- engine <- game base <- map, interface, effects <- game top <- the program's entry
# and that only platform/ includes SDL. A file of platform/, engine/ or game/ outside every
# layer fails too: a new folder joins the table first. The exceptions that remain are listed in
# tools/layer_exceptions.txt, one "file include  # reason" a line; the list may only shrink: it
# may hold no more than max_exceptions lines, and a line that matches no include fails.
# Usage: tools/check_layers.sh [checkout] (default: the checkout this script is in).
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
exceptions=tools/layer_exceptions.txt
max_exceptions=8

mapfile -t files < <(find platform engine game -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inl' \) | LC_ALL=C sort)
awk -v exceptions="$exceptions" -v max_exceptions="$max_exceptions" '
function layer(path) {
  if (path ~ /^platform\//) return 0
  if (path ~ /^engine\//) return 1
  if (path ~ /^game\/core\/(util|events|economy|debug|players)\//) return 2
  if (path ~ /^game\/(map|ui|fx)\// || path ~ /^game\/core\/anim\//) return 3
  if (path ~ /^game\/core\/(app|level|controllers|tasks|achievements)\//) return 4
  if (path == "game/main.cpp") return 5
  return -1
}
BEGIN {
  name[0] = "platform"; name[1] = "engine"; name[2] = "game base"
  name[3] = "map, interface, effects"; name[4] = "game top"; name[5] = "the program entry"
  rule = "includes only go down: platform <- engine <- game base <- map, interface, effects <- game top <- the program entry"
  count = 0
  while ((getline line < exceptions) > 0) {
    if (line ~ /^[ \t]*(#|$)/) continue
    count++
    split(line, part, /[ \t]+/)
    if (line !~ /#[ \t]*[^ \t]/) {
      printf "%s: the exception \"%s %s\" gives no reason\n", exceptions, part[1], part[2]
      failed = 1
    }
    allowed[part[1] " " part[2]] = 1
  }
  for (i = 1; i < ARGC; i++) {
    if (layer(ARGV[i]) < 0) {
      printf "%s: in no layer: its folder joins the table of game/README.md and tools/check_layers.sh\n", ARGV[i]
      failed = 1
    }
  }
  if (count > max_exceptions) {
    printf "%s: %d exceptions, more than the %d allowed: the list may only shrink\n", exceptions, count, max_exceptions
    failed = 1
  }
}
FNR == 1 { from = layer(FILENAME) }
/^[ \t]*#[ \t]*include[ \t]*</ && FILENAME !~ /^platform\// {
  if (match($0, /<SDL[^>]*>/)) {
    printf "%s:%d: includes %s: only platform/ includes SDL\n", FILENAME, FNR, substr($0, RSTART, RLENGTH)
    failed = 1
  }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
  target = $0
  sub(/^[^"]*"/, "", target)
  sub(/".*$/, "", target)
  to = layer(target)
  if (from < 0 || to <= from) next
  key = FILENAME " " target
  if (key in allowed) { used[key] = 1; next }
  printf "%s:%d: includes %s (%s) from %s: %s\n", FILENAME, FNR, target, name[to], name[from], rule
  failed = 1
}
END {
  for (key in allowed) {
    if (!(key in used)) {
      printf "%s: the exception \"%s\" matches no include any more: take it off the list\n", exceptions, key
      failed = 1
    }
  }
  exit failed
}' "${files[@]}"
