#!/usr/bin/env bash
# codebreaker-lab-mpi under mpirun: on 1, 2 and 3 processes the optimal trees of 4x5, 4x6 and
# 4x6 without repeats, as JSON, are byte for byte those of the lab's search on one thread; a
# process killed during a 4x7 search ends the run with one line that names it and where the
# search is kept, and the same command then finishes with the tree of an unbroken search; the
# program takes only tree and compare, in the lab's words. With "quick" (the sanitizers' build,
# where a 4x7 search takes minutes), 4x5 only, and no process killed.
# Usage: mpi_search.sh LAB LAB_MPI MPIRUN [quick]
# Exit status: 0 passed, 1 failed.
set -u
lab=$1
mpi=$2
mpirun=$3
quick=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL (mpi): $*" >&2
  failures=$((failures + 1))
}
# As root, as in CI, Open MPI must be told that it may; more processes than cores is fine here.
run() {
  local np=$1
  shift
  "$mpirun" --allow-run-as-root --oversubscribe -np "$np" "$mpi" "$@"
}

boards=("4x5" "4x6" "4x6 --no-repeats")
[[ $quick == quick ]] && boards=("4x5")
for board in "${boards[@]}"; do
  # shellcheck disable=SC2086
  "$lab" tree optimal --board $board --jobs 1 --json >"$work/alone.json" ||
    fail "the lab's search of $board failed"
  for np in 1 2 3; do
    # shellcheck disable=SC2086
    if ! run "$np" tree optimal --board $board --jobs 1 --json >"$work/spread.json" \
      2>"$work/err"; then
      fail "$board on $np processes failed: $(cat "$work/err")"
    elif ! cmp -s "$work/alone.json" "$work/spread.json"; then
      fail "$board on $np processes: not the tree of one thread"
    fi
  done
done

# The process of rank RANK of the run whose command line holds the state file, if it is there.
rank_pid() {
  local pid
  for pid in $(pgrep -f -- "--state $work/kept"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "OMPI_COMM_WORLD_RANK=$1" &&
      echo "$pid"
  done
}

# A worker killed mid-search: it is frozen once it has searched a little (so that the run
# cannot end before it: the leader waits for its answer), then killed. No time limit: a slow
# machine must not stop a search the test needs whole.
kill_and_resume() {
  "$lab" tree optimal --board 4x7 --jobs 1 --time-limit 100000 --json >"$work/unbroken.json" ||
    fail "the lab's search of 4x7 failed"
  # mpirun kills what is left of the run a second after its signal: three, so that a busy
  # machine does not take the leader before it has kept its state (mpirun then waits twice that).
  "$mpirun" --allow-run-as-root --oversubscribe --mca odls_base_sigkill_timeout 3 -np 3 "$mpi" \
    tree optimal --board 4x7 --jobs 1 --time-limit 100000 --json --state "$work/kept" \
    >"$work/out" 2>"$work/err" &
  mpirun_pid=$!
  worker=""
  ticks=0
  for _ in $(seq 1000); do
    worker=$(rank_pid 1)
    if [[ -n $worker ]]; then
      ticks=$(awk '{print $14}' "/proc/$worker/stat" 2>/dev/null || echo 0)
      ((ticks >= 5)) && break
    fi
    kill -0 "$mpirun_pid" 2>/dev/null || break
    sleep 0.01
  done
  if [[ -z $worker ]] || ((ticks < 5)); then
    fail "the worker of rank 1 was not seen searching"
  else
    kill -STOP "$worker"
    kill -KILL "$worker"
  fi
  wait "$mpirun_pid" && fail "the run with a process killed ended well"
  # shellcheck disable=SC2016
  line=$(grep -c '^codebreaker-lab: tree: stopped: process 1 of 3 (on .*) no longer answers; the search so far is kept in "'"$work"'/kept"$' "$work/err")
  [[ $line == 1 ]] || fail "no line names the process killed and the file kept: $(cat "$work/err")"
  [[ -s $work/out ]] && fail "a stopped run printed a tree"
  [[ -s $work/kept ]] || fail "the stopped run kept nothing"
  grep -q "messages" "$work/err" && fail "a stopped run counted its messages as if it had ended"
  if ! run 3 tree optimal --board 4x7 --jobs 1 --time-limit 100000 --json --state "$work/kept" \
    >"$work/resumed.json" 2>"$work/err"; then
    fail "the resumed run failed: $(cat "$work/err")"
  elif ! cmp -s "$work/unbroken.json" "$work/resumed.json"; then
    fail "the resumed run's tree is not the unbroken search's"
  fi
}
[[ $quick == quick ]] || kill_and_resume

# Only tree and compare, in the lab's words; compare's optimal column over processes too.
run 2 solve --board 4x6 >"$work/out" 2>"$work/err" </dev/null
status=$?
[[ $status == 2 ]] || fail "solve: exit status $status, not 2"
grep -q '^codebreaker-lab: unknown command "solve" (commands: compare, tree;' "$work/err" ||
  fail "solve: not refused in the lab's words: $(cat "$work/err")"
"$lab" compare --board 4x5 --json --jobs 1 >"$work/alone.json" || fail "the lab's compare failed"
run 2 compare --board 4x5 --json --jobs 1 >"$work/spread.json" 2>"$work/err" ||
  fail "compare on 2 processes failed: $(cat "$work/err")"
cmp -s "$work/alone.json" "$work/spread.json" || fail "compare on 2 processes differs"

((failures == 0)) || exit 1
echo "mpi: every check passed"
