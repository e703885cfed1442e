#!/usr/bin/env bash
# The layers check fails on an include planted up or across a layer, and names it: each case
# adds one include to a copy of the sources and expects exactly the check's two failure lines.
# Usage: layers_planted.sh LAYERS_SCRIPT SRC_DIR
set -u
layers=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -R "$2"/. "$copy"

fail() { echo "FAIL (planted): $*" >&2; failures=$((failures + 1)); }
failures=0

bash "$layers" "$copy" >/dev/null 2>&1 || fail "the unchanged sources do not pass"

# file that gets the include | the include | its folder, as the failure names it
cases=(
  "game/state.hpp|play/driver.hpp|game"                         # up, inside the engine
  "rules/score.hpp|game/state.hpp|rules"                        # up, from the bottom
  "scoring/score.hpp|knowledge/records.hpp|scoring"             # across, inside the engine
  "engine/opening.hpp|trace/writer.hpp|engine"                  # across, inside the engine
  "knowledge/records.cpp|engine/probe.hpp|knowledge"            # up, from a source file
  "game/state.hpp|solver/board/codes.hpp|game"                  # the engine to the solver
  "solver/optimal/optimal.hpp|game/state.hpp|solver/optimal"    # the solver to the engine
  "solver/board/codes.hpp|solver/optimal/optimal.hpp|solver/board"  # up, inside the solver
  "solver/trees/tree_writer.hpp|solver/symmetry/symmetry.hpp|solver/trees"  # across
  "solver/board/board.hpp|lab/text/quote.hpp|solver/board"      # a library to the lab
  "lab/report/figures.hpp|lab/batch/runs.hpp|lab/report"        # across, inside the lab
  "lab/options/seed_option.hpp|lab/commands/commands.hpp|lab/options"  # options to commands
  "lab/sessions/dialogue.hpp|lab/options/seed_option.hpp|lab/sessions"  # sessions to options
  "main.cpp|lab/commands/commands.hpp|."                        # the game's main to the lab
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file included folder <<<"$entry"
  cp "$copy/$file" "$copy/$file.kept"
  echo "#include \"$included\"" >>"$copy/$file"
  expected="FAIL: $file includes $included, which $folder may not
FAIL: 1 includes point up or across a layer"
  if actual=$(bash "$layers" "$copy" 2>&1); then
    fail "$file including $included passes"
  elif [[ $actual != "$expected" ]]; then
    fail "$file including $included: expected
$expected
got
$actual"
  fi
  mv "$copy/$file.kept" "$copy/$file"
done

[[ $failures -eq 0 ]] || exit 1
echo "PASS: ${#cases[@]} planted includes fail the layers check, each named"
