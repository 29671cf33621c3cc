#!/bin/sh
# Fails when an object file of the core (game/core/, game/widgets/, game/cheater/) needs a symbol
# that an object file of the layers above it (game/services/, game/kit/, game/content/) defines:
# the core reaches them only through its interfaces (game/core/game_services.hpp). Arguments: the
# object files of gamelogic.
set -e
# A unity batch compiles files of several layers into one object file, which then tells nothing
# about either: the rule is skipped (exit 77) rather than passing without looking.
batches=0
for o in "$@"; do
  case "$o" in */Unity/*) batches=$((batches + 1)) ;; esac
done
if [ "$batches" -gt 0 ]; then
  echo "link rule: $batches of $# object files are unity batches; configure with -DUNITY_BUILD=OFF to check"
  exit 77
fi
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
