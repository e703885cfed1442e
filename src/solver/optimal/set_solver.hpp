// What the phases of the optimal search ask of whoever solves their sets: a Searcher on one of
// this process's threads, or another process that holds the same board's tables (remote.hpp).
#pragma once

#include <cstdint>
#include <span>

#include "solver/counting/answer_grid.hpp"
#include "solver/optimal/totals.hpp"

namespace codebreaker::solver {

// What the search of a set found: its optimal total and the guess to play (`exact`), or a
// proven lower bound on its optimal total.
struct SetResult {
  Total total = 0;
  ShortIndex guess = 0;
  bool exact = false;
};

class SetSolver {
 public:
  SetSolver() = default;
  virtual ~SetSolver() = default;
  SetSolver(const SetSolver&) = delete;
  SetSolver& operator=(const SetSolver&) = delete;

  // Solves `set` (sorted codes) with `budget` guesses left: its optimal total and the guess to
  // play when the total is at most `limit`; otherwise a proven lower bound above `limit`. When
  // the run is stopped, a proven lower bound on the total.
  virtual SetResult solve(std::span<const ShortIndex> set, Budget budget, Total limit) = 0;
  // The searches from now on stop, as the run's stop signal stops them, once this solver has
  // searched about `budget` more nodes (0: no such limit), until the next call. A search that
  // is given a little at a time can then be retried with more.
  virtual void limitNodes(std::uint64_t budget) = 0;
  // True when the budget of limitNodes was spent: the last search may have stopped early.
  [[nodiscard]] virtual bool budgetSpent() const = 0;
  // The nodes (sets searched) so far.
  [[nodiscard]] virtual std::uint64_t nodes() const = 0;
  // Names the memory of solved sets it searches with: a search stopped by one solver is taken
  // up where it was left by any solver of the same memory.
  [[nodiscard]] virtual const void* memory() const = 0;
};

}  // namespace codebreaker::solver
