#!/usr/bin/env bash
# The layers of the sources, checked from their includes: no file includes a folder above its
# own or beside it. From the bottom: the one scoring rule; then the engine (the game's ground,
# scoring and knowledge, the guesses and the trace, the driver, the game's main) and, beside
# it, the solver (boards and codes, counting, symmetry and trees, the strategies, the optimal
# search); then the lab's folders (commands on top, then the web app, then the options they
# share, then batch runs, sessions, shown games and the search's processes on a cluster).
# Neither library knows the other or the lab.
# Usage: layers.sh SRC_DIR
set -u
src=$1
engine="rules game scoring knowledge engine trace play"
solver="rules solver/board solver/counting solver/symmetry solver/trees solver/strategies"
solver+=" solver/optimal"

# The folders (and single headers) that files of each folder may include, besides their own,
# left in REPLY.
allowed_for() {
  case $1 in
    rules) REPLY="" ;;
    game) REPLY="rules" ;;
    scoring|knowledge) REPLY="rules game" ;;
    engine|trace) REPLY="rules game scoring knowledge" ;;
    play) REPLY="rules game scoring knowledge engine trace" ;;
    .) REPLY="$engine" ;;                          # the game's main
    solver/board) REPLY="rules" ;;
    solver/counting) REPLY="rules solver/board" ;;
    solver/symmetry|solver/trees) REPLY="rules solver/board solver/counting" ;;
    solver/strategies) REPLY="rules solver/board solver/counting solver/symmetry solver/trees" ;;
    solver/optimal) REPLY="${solver% solver/optimal}" ;;  # every part of the solver below it
    lab/text) REPLY="$engine $solver" ;;
    lab/cli|lab/report) REPLY="$engine $solver lab/text" ;;
    lab/batch) REPLY="$engine $solver lab/text lab/report" ;;
    lab/sessions|lab/show|lab/cluster) REPLY="$engine $solver lab/text" ;;
    lab/options) REPLY="$engine $solver lab/text lab/cli lab/report lab/batch" ;;
    lab/web)
      REPLY="$engine $solver lab/text lab/cli lab/report lab/batch lab/options lab/sessions lab/show" ;;
    lab/commands)
      REPLY="$engine $solver lab/text lab/cli lab/report lab/batch lab/options lab/sessions lab/show"
      REPLY+=" lab/web" ;;
    lab) REPLY="lab/commands lab/cli lab/text lab/cluster" ;;  # the lab's mains
    *) REPLY="" ;;
  esac
}

# The folder of a path as dirname gives it, without a process per include.
folder_of() {
  if [[ $1 == */* ]]; then REPLY=${1%/*}; else REPLY=.; fi
}

# One pass over every source: lines of "file:included", read without a process per file.
failures=0
while IFS=: read -r file included; do
  relative=${file#"$src"/}
  folder_of "$relative"
  folder=$REPLY
  folder_of "$included"
  [[ $REPLY == "$folder" ]] && continue
  allowed_for "$folder"
  ok=false
  for permitted in $REPLY; do
    if [[ $included == "$permitted" || $included == "$permitted"/* ]]; then ok=true; break; fi
  done
  if ! $ok; then
    echo "FAIL: $relative includes $included, which $folder may not" >&2
    failures=$((failures + 1))
  fi
done < <(find "$src" \( -name '*.cpp' -o -name '*.hpp' \) -print0 | sort -z |
  xargs -0 sed -n 's/^#include "\([^"]*\)".*/\1/; T; F; p' | paste -d: - -)
[[ $failures -eq 0 ]] || { echo "FAIL: $failures includes point up or across a layer" >&2; exit 1; }
echo "PASS: every include points down a layer"
