#!/bin/sh
# Fails when an object file of the core (game/core/, game/widgets/, game/cheater/) needs a symbol
# that an object file of the layers above it (game/services/, game/kit/, game/content/) defines:
# the core reaches them only through its interfaces (game/core/game_services.hpp). Arguments: the
# object files of gamelogic.
set -e
above=$(mktemp)
core=$(mktemp)
trap 'rm -f "$above" "$core"' EXIT
for o in "$@"; do
  case "$o" in
    */gamelogic.dir/services/* | */gamelogic.dir/kit/* | */gamelogic.dir/content/*)
      nm -C --defined-only "$o" | sed -n 's/^[0-9a-f]* [TDBR] //p' >> "$above" ;;
    */gamelogic.dir/core/* | */gamelogic.dir/widgets/* | */gamelogic.dir/cheater/*)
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
echo "link rule: $# object files; the core needs no symbol defined in game/services/, game/kit/ or game/content/"
