#!/usr/bin/env bash
# Runs tools/optima, the page of the small boards' optimal strategies, on the boards of up to 30
# codes with the lab binary: the page has a row for each of them, in order, and the rows of a
# few boards read as the lab gives them (time aside). Then with a stand-in lab: a search the
# budget stopped shows its bounds and gap, the options reach the lab, and a lab that fails
# stops the run and leaves the page as it was. Bad usage is one line and exit status 2.
# Usage: optima_script.sh LAB
# Exit status: 0 passed, 1 failed, 77 skipped (no jq).
set -u
lab=$1
optima="$(cd "$(dirname "$0")/../.." && pwd)/tools/optima"
command -v jq >/dev/null || { echo "SKIP: jq is not installed" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL (optima): $*" >&2
  failures=$((failures + 1))
}
# The rows of a page's tables, each row's time (its 7th cell) read as T.
rows() { sed -nE 's/^((\| [0-9]+x[^|]*)(\|[^|]*){5})\|[^|]*/\1| T /p' "$1"; }

# The lab itself, on every board of up to 30 codes.
if ! "$optima" --lab "$lab" --max-codes 30 --budget 5 --jobs 1 --out "$work/optima.md" 2>"$work/err"
then
  echo "FAIL (optima): the run on 30 codes failed: $(cat "$work/err")" >&2
  exit 1
fi
page=$work/optima.md
# The boards of up to 30 codes, by pegs, colours, then with repeats before without (nr).
expected="1x2 1x2nr 1x3 1x3nr 1x4 1x4nr 1x5 1x5nr 1x6 1x6nr 1x7 1x7nr 1x8 1x8nr 1x9 1x9nr 1x10
1x10nr 2x2 2x2nr 2x3 2x3nr 2x4 2x4nr 2x5 2x5nr 2x6nr 3x2 3x3 3x3nr 3x4nr 4x2 4x4nr"
boards=$(rows "$page" | cut -d'|' -f2 | sed 's/ no repeats/nr/' | xargs)
[[ $boards == "$(xargs <<<"$expected")" ]] ||
  fail "the page's boards are not those expected: $boards"
# Rule totals worst/size/parts/entropy: 2x2 all 8, 3x3 74/73/73/73, 2x6 no repeats all 103,
# 4x4 no repeats 93/86/86/86.
while IFS= read -r row; do
  rows "$page" | grep -qxF -- "$row" ||
    fail "the page has not the row: $row, but: $(rows "$page" | grep -F "${row%% | *} | ")"
done <<'EOF'
| 1x5 | 5 | 15 | 3.000 | 5 | 1 | T | worst 15 (3.000) | `codebreaker-lab tree optimal --board 1x5 --json` |
| 2x2 | 4 | 8 | 2.000 | 3 | 11 | T | worst 8 (2.000) | `codebreaker-lab tree optimal --board 2x2 --json` |
| 2x6 no repeats | 30 | 103 | 3.433 | 5 | 12 | T | worst 103 (3.433) | `codebreaker-lab tree optimal --board 2x6 --no-repeats --json` |
| 3x3 | 27 | 73 | 2.704 | 4 | 112 | T | size 73 (2.704) | `codebreaker-lab tree optimal --board 3x3 --json` |
| 4x4 no repeats | 24 | 86 | 3.583 | 6 | 1234 | T | size 86 (3.583) | `codebreaker-lab tree optimal --board 4x4 --no-repeats --json` |
EOF
times=$(grep -E '^\| [0-9]+x' "$page" | cut -d'|' -f8 | grep -cvxE ' [0-9]+\.[0-9] ' || true)
[[ $times -eq 0 ]] || fail "$times rows have no time in seconds with one decimal"
made="\`tools/optima --budget 5 --jobs 1 --max-codes 30\` on a [0-9]+-core machine on "
tr '\n' ' ' <"$page" | grep -qE "${made}[0-9]{4}-[0-9]{2}-[0-9]{2}:" ||
  fail "the page does not say how, where and when it was made"
[[ $(grep -c '^## ' "$page") -eq 4 && $(grep -c '^```' "$page") -eq 0 ]] ||
  fail "the page has not one table for each of 1 to 4 pegs, or has a code block"

# A stand-in lab: a search stopped by the budget, keys it should not read, the last rule best.
cat >"$work/lab" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"${0%/*}/calls"
[[ -z ${STUB_FAIL:-} ]] || { echo "codebreaker-lab: the stand-in fails" >&2; exit 3; }
arguments="$*" repeats=true
board=${arguments#*--board }
[[ " $* " == *" --no-repeats "* ]] && repeats=false
declare -A totals=([worst]=21000 [size]=20896 [parts]=20725 [entropy]=20700)
if [[ $2 == optimal ]]; then
  echo '{"board":"'"${board%% *}"'","repeats":'$repeats',"codes":2,"extra":{"proved":true},
"proved":false,"lowerBound":18926,"upperBound":20725,"totalGuesses":20725,"mean":5.059814453125,"worst":7,
"tree":{"guess":"2","children":[]}}' | tr -d '\n'
else
  echo '{"board":"'"${board%% *}"'","codes":2,"totalGuesses":'"${totals[$2]}"',"mean":10362.5}'
fi
EOF
chmod +x "$work/lab"
mkdir "$work/stand-in"
"$optima" --lab "$work/lab" --max-codes 2 --budget 7 --jobs 3 --out "$work/stand-in/page.md" \
  2>"$work/err" || fail "the run with the stand-in exited with $?: $(cat "$work/err")"
# shellcheck disable=SC2016 # the backticks are the page's
open='| 1x2 no repeats | 2 | ≤ 20,725, ≥ 18,926 (9.5%) | 5.060 | 7 | 2 | budget | entropy 20,700 (10362.500) | `codebreaker-lab tree optimal --board 1x2 --no-repeats --time-limit 7 --json` |'
grep -qxF -- "$open" "$work/stand-in/page.md" ||
  fail "the open row reads: $(grep 'no repeats' "$work/stand-in/page.md")"
grep -qxF 'tree optimal --board 1x2 --no-repeats --time-limit 7 --jobs 3 --json' "$work/calls" ||
  fail "the lab was not run with the budget and jobs: $(cat "$work/calls")"
[[ $(grep -c '^optima: .*[12]x2' "$work/err") -eq 3 ]] ||
  fail "not one line on stderr for each board: $(cat "$work/err")"
echo "the page before" >"$work/stand-in/page.md"
STUB_FAIL=1 "$optima" --lab "$work/lab" --max-codes 2 --out "$work/stand-in/page.md" 2>"$work/err"
status=$?
if [[ $status -ne 1 ]] || ! grep -q 'the stand-in fails' "$work/err"; then
  fail "a failing lab gave exit status $status and: $(cat "$work/err")"
fi
[[ $(cat "$work/stand-in/page.md") == "the page before" &&
  $(ls -A "$work/stand-in") == page.md ]] ||
  fail "a failing run touched the page or left files: $(ls -A "$work/stand-in")"

# Bad usage: one line on standard error, exit status 2, no page.
while IFS= read -r arguments; do
  read -ra words <<<"$arguments"
  "$optima" --lab "$work/lab" --out "$work/bad.md" "${words[@]}" >/dev/null 2>"$work/err"
  status=$?
  [[ $status -eq 2 && $(wc -l <"$work/err") -eq 1 && $(cat "$work/err") == "optima: "* &&
    ! -e $work/bad.md ]] || fail "tools/optima $arguments: exit status $status, $(cat "$work/err")"
done <<EOF
--budget
--budget 0
--budget 1s
--jobs 0
--max-codes -5
--max-codes 1
--frobnicate
board
--lab $work/none
--out $work/none/page.md
EOF

[[ $failures -eq 0 ]] || { echo "FAIL: $failures optima checks" >&2; exit 1; }
echo "PASS: optima"
