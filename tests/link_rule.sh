#!/bin/sh
# Fails when an object file of the core (game/shared/) needs a symbol that an object file of the
# layers above it (game/levels/, game/interface/) defines: the core reaches them only through
# its interfaces (game/shared/game_services.hpp). Arguments: the object files of gamelogic.
set -e
above=$(mktemp)
core=$(mktemp)
trap 'rm -f "$above" "$core"' EXIT
for o in "$@"; do
  case "$o" in
    */gamelogic.dir/levels/* | */gamelogic.dir/interface/*)
      nm -C --defined-only "$o" | sed -n 's/^[0-9a-f]* [TDBR] //p' >> "$above" ;;
    */gamelogic.dir/shared/*)
      nm -C -u "$o" | sed -n 's/^ *U //p' >> "$core" ;;
  esac
done
sort -u -o "$above" "$above"
sort -u -o "$core" "$core"
found=$(comm -12 "$above" "$core")
if [ -n "$found" ]; then
  echo "the core links against symbols defined in the layers above it:"
  echo "$found" | sed 's/^/  /'
  exit 1
fi
echo "link rule: $# object files; the core needs no symbol defined in game/levels/ or game/interface/"
