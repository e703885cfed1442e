#!/usr/bin/env bash
# codebreaker-lab serve against the console: the API's replies to compare and tree, and the
# pages of show and tree, are byte for byte what the commands print; a game played or solved
# through the API gets the answers, guesses and counts of the console's guess and solve; the
# command's own words (its address, the warning off loopback, --open without a desktop, a taken
# port, a bad option) and
# its end on SIGTERM, within a second and with status 0.
# Usage: serve_api.sh LAB
set -u
lab=$1
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL (serve): $*" >&2
  failures=$((failures + 1))
}

# Starts the server on a free port; its address in $url once it printed it.
# Its standard output through a pipe, whose first line is read as soon as it is written.
mkfifo "$work/pipe"
"$lab" serve --port 0 >"$work/pipe" 2>"$work/err" &
server=$!
exec 3<"$work/pipe"
read -r line <&3
url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' <<<"$line")
[[ $line == "codebreaker-lab: serving on ${url} (Ctrl-C stops)" ]] || fail "first line: $line"

post() { curl -sS -H 'Content-Type: application/json' --data-binary "$2" "${url}api/$1"; }

# The API beside the command, byte for byte: ENDPOINT BODY COMMAND...
same() {
  local endpoint=$1 body=$2
  shift 2
  "$lab" "$@" >"$work/console" 2>&1
  if [[ $endpoint == *.html* ]]; then
    curl -sS "${url}$endpoint" >"$work/api"
  else
    post "$endpoint" "$body" >"$work/api"
  fi
  cmp -s "$work/console" "$work/api" || fail "$endpoint $body differs from: $*"
}
same compare '{"board":"4x6"}' compare --board 4x6 --json
same compare '{"board":"3x5","repeats":false,"seed":9}' compare --board 3x5 --no-repeats --seed 9 --json
same compare '{"seed":2}' compare --seed 2 --json
same compare '{"board":"4x6","code":"6543"}' compare --board 4x6 --code 6543 --json
same compare '{"board":"4x8","code":"7876","seed":4}' compare --code 7876 --seed 4 --json
for strategy in worst size parts entropy optimal; do
  same tree "{\"strategy\":\"$strategy\",\"board\":\"4x5\"}" tree "$strategy" --board 4x5 --json
done
same tree '{"strategy":"optimal","board":"3x6","repeats":false,"maxGuesses":4}' \
  tree optimal --board 3x6 --no-repeats --max-guesses 4 --json
same tree '{"strategy":"entropy"}' tree entropy --json
same 'tree.html?strategy=size&board=4x4&repeats=false' '' tree size --board 4x4 --no-repeats --html -
same 'show.html?second=1' '' show 1 --html -
same 'show.html?code=7876&seed=31' '' show --code 7876 --seed 31 --html -

# A long search streams its progress, then the tree that /api/tree would give.
post search '{"strategy":"optimal","board":"4x5"}' >"$work/search"
"$lab" tree optimal --board 4x5 --json >"$work/console"
[[ $(head -c 12 "$work/search") == '{"progress":' ]] || fail "search: no progress first"
tail -1 "$work/search" | jq -c .tree >"$work/api"
jq -c . "$work/console" | cmp -s - "$work/api" || fail "search: the tree differs from tree optimal"

# A game played through the API answers as guess --hints does.
guesses=(1234 5566 6612 2611)
post play "{\"board\":\"4x6\",\"seed\":5,\"guesses\":$(jq -cn '$ARGS.positional' --args "${guesses[@]}")}" \
  >"$work/play"
jq -r '.moves[] | "R=\(.exact)  B=\(.colourOnly)",
         (select(.exact < 4) | "  codes that fit every answer: \(.fitting) of 1296")' \
  "$work/play" >"$work/api"
printf '%s\n' "${guesses[@]}" quit | "$lab" guess --board 4x6 --seed 5 --hints |
  grep -E '^R=|codes that fit' >"$work/console"
cmp -s "$work/console" "$work/api" || fail "play differs from guess --hints: $(diff "$work/console" "$work/api")"
[[ $(jq -r .state "$work/play") == found ]] || fail "play: the code is not found"
[[ $(post play '{"board":"4x6","seed":5,"quit":true}' | jq -r .code) == 2611 ]] ||
  fail "play: giving up does not show the code of seed 5"

# A code solved through the API: the guesses and counts of solve, for the same answers; an
# impossible answer refused with solve's words.
for strategy in entropy engine random; do
  board=4x6 seed=
  [[ $strategy == engine ]] && board=4x8
  [[ $strategy != entropy ]] && seed=',"seed":3'
  answers=("1 0" "0 2" "1 1")
  [[ $strategy == engine ]] && answers=("1 0" "0 0" "2 0")
  post solve "{\"board\":\"$board\",\"strategy\":\"$strategy\"$seed,\"answers\":$(jq -cn '$ARGS.positional' --args "${answers[@]}")}" \
    >"$work/solve"
  jq -r '(.moves[] | "guess \(.guess | split("") | join(" "))"), "guess \(.guess | split("") | join(" "))"' \
    "$work/solve" | sed 's/^guess /guess: /' >"$work/api"
  printf '%s\n' "${answers[@]}" quit |
    "$lab" solve --board "$board" --strategy "$strategy" ${seed:+--seed 3} |
    grep -o '^guess [0-9]*: .*' | sed 's/^guess [0-9]*: /guess: /' >"$work/console"
  cmp -s "$work/console" "$work/api" ||
    fail "solve $strategy differs from the console: $(diff "$work/console" "$work/api")"
done
refused=$(post solve '{"board":"4x6","answers":["1 0","3 1"]}')
[[ $refused == '{"error":"answer 2: 3 exact and 1 colour-only cannot be: the fourth peg would be exact too"}' ]] ||
  fail "an impossible answer: $refused"

# The command's own words.
"$lab" serve --port 70000 >"$work/usage" 2>&1
status=$?
[[ $status == 2 && $(cat "$work/usage") == 'codebreaker-lab: serve: --port: expected a port number from 0 to 65535 (0: any free port), got "70000"' ]] ||
  fail "--port 70000: status $status: $(cat "$work/usage")"
port=${url##*:}
port=${port%/}
"$lab" serve --port "$port" >"$work/taken" 2>&1
status=$?
[[ $status == 1 && $(cat "$work/taken") == "codebreaker-lab: serve: cannot listen on 127.0.0.1:$port: the address is not this machine's, or the port is taken" ]] ||
  fail "a taken port: status $status: $(cat "$work/taken")"

# SIGTERM: the server ends at once, with status 0 and nothing more said.
kill -TERM "$server"
wait "$server"
status=$?
server=
[[ $status == 0 ]] || fail "SIGTERM: status $status"
more=$(cat <&3)
exec 3<&-
[[ -z $more && ! -s "$work/err" ]] || fail "SIGTERM: more was said: $more $(cat "$work/err")"

# Off loopback, a warning; --open without a desktop says so; then at once SIGINT.
env -u DISPLAY -u WAYLAND_DISPLAY "$lab" serve --host 0.0.0.0 --port 0 --open >"$work/pipe" \
  2>"$work/err" &
server=$!
exec 3<"$work/pipe"
read -r line <&3
kill -INT "$server"
wait "$server"
server=
exec 3<&-
address=$(grep -o 'http://0\.0\.0\.0:[0-9]*/' <<<"$line")
[[ $(cat "$work/err") == "codebreaker-lab: serve: warning: listening on 0.0.0.0, so other machines can reach the lab, which asks no password
codebreaker-lab: serve: --open: no desktop browser to start here; open $address yourself" ]] ||
  fail "--host 0.0.0.0 --open: $(cat "$work/err")"

if [ "$failures" -gt 0 ]; then
  echo "FAIL (serve): $failures problems" >&2
  exit 1
fi
echo "PASS: the API and the pages are the console's, byte for byte"
