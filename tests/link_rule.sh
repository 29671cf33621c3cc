#!/bin/sh
# Fails when an object file of a layer of game/ needs a symbol that an object file of a layer
# above it defines, or one folder of the content (menu, chapter1..4) a symbol of another: a
# layer reaches those only through interfaces it declares (game/core/game_services.hpp,
# game/services/menu_rooms.hpp, ...). Arguments: the object files of gamelogic. The layers, bottom
# to top: core, widgets, cheater, services, kit, content. An object file is placed by its folder
# (gamelogic.dir/<layer>/...) or, batched in a unity build, by its batch's group, which
# game/CMakeLists.txt names after the folder (unity_<layer>_<n>, unity_content_<folder>_<n>).
set -e
symbols=$(mktemp)
trap 'rm -f "$symbols"' EXIT
placed=0
for o in "$@"; do
  case "$o" in
    */Unity/unity_*) place=${o##*/Unity/unity_} ;;
    */gamelogic.dir/*) place=$(echo "${o##*/gamelogic.dir/}" | sed 's|^content/|content_|; s|/|_|g') ;;
    *) continue ;;
  esac
  case "$place" in
    core_*) rank=1 folder= ;;
    widgets_*) rank=2 folder= ;;
    cheater_*) rank=3 folder= ;;
    services_*) rank=4 folder= ;;
    kit_*) rank=5 folder= ;;
    content_*) rank=6 folder=$(echo "$place" | sed 's|^content_\([a-z0-9]*\)_.*|\1|') ;;
    *) continue ;;
  esac
  placed=$((placed + 1))
  nm -C --defined-only "$o" | sed -n "s|^[0-9a-f]* [TDBR] |D $rank ${folder:--} |p" >> "$symbols"
  nm -C -u "$o" | sed -n "s|^ *U |U $rank ${folder:--} |p" >> "$symbols"
done
if [ "$placed" -eq 0 ]; then
  echo "link rule: none of the $# object files belongs to a layer; nothing checked"
  exit 1
fi
found=$(awk '
  { sym = $0; sub(/^[DU] [0-9] [^ ]* /, "", sym) }
  $1 == "D" { ranks[sym] = ranks[sym] " " $2 ":" $3; next }
  { uses[NR] = $2 " " $3 " " sym }
  END {
    split("core widgets cheater services kit content", layer, " ")
    for (i in uses) {
      split(uses[i], u, " "); s = uses[i]; sub(/^[0-9] [^ ]* /, "", s)
      n = split(ranks[s], defs, " ")
      for (k = 1; k <= n; k++) {
        split(defs[k], d, ":")
        if (d[1] > u[1] || (d[1] == 6 && u[1] == 6 && d[2] != u[2])) {
          print "  " layer[u[1]] (u[2] == "-" ? "" : "/" u[2]) " needs " s " (defined in " layer[d[1]] (d[2] == "-" ? "" : "/" d[2]) ")"
          break
        }
      }
    }
  }' "$symbols" | sort -u)
if [ -n "$found" ]; then
  echo "a layer links against symbols defined above it or in another folder of the content:"
  echo "$found"
  exit 1
fi
echo "link rule: $placed object files of the layers; none needs a symbol defined above it or beside it"
