// The other side of RemoteSolvers (remote.hpp): a process that holds a board's tables and solves
// the sets another process's search hands over, one at a time in each of its slots (a thread
// and a Searcher each). It knows nothing of how the sets and answers travel.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "solver/board/board.hpp"
#include "solver/board/codes.hpp"
#include "solver/optimal/board_tables.hpp"
#include "solver/optimal/optimal.hpp"
#include "solver/optimal/optimal_search.hpp"
#include "solver/optimal/set_solver.hpp"
#include "solver/optimal/solved_cache.hpp"

namespace codebreaker::solver {

// A set to solve, as the search hands it over.
struct SetTask {
  std::vector<ShortIndex> set;  // sorted codes
  Budget budget = 0;            // guesses left
  Total limit = 0;
  std::uint64_t nodeBudget = 0;  // as SetSolver::limitNodes; 0: none
};

// What the service found of a set: the search's result, and what the asking process needs
// beside it.
struct SetAnswer {
  SetResult result;
  bool budgetSpent = false;
  std::uint64_t nodes = 0;  // searched for this set
  // When the result is exact: the entries of the set's optimal tree (Searcher::solvedEntries).
  std::vector<SolvedCache::RawEntry> entries;
};

// Solves `set` with `searcher` within a budget of `nodeBudget` searched nodes (0: none): the
// result, whether the budget was spent, and the nodes it took; no entries.
SetAnswer solveWithin(Searcher& searcher, std::span<const ShortIndex> set, Budget budget,
                      Total limit, std::uint64_t nodeBudget);

class SetService {
 public:
  // The tables of `board` within `options` (its memory, maximum of guesses and settings), with
  // a slot for each thread that options.jobs asks for on this machine. Throws MemoryShort.
  SetService(const Board& board, const OptimalOptions& options);
  ~SetService();
  SetService(const SetService&) = delete;
  SetService& operator=(const SetService&) = delete;

  [[nodiscard]] unsigned slots() const { return static_cast<unsigned>(searchers_.size()); }

  // Solves `task` in slot `slot`; one thread at a time per slot.
  SetAnswer solve(unsigned slot, const SetTask& task);

  // Stops every search of the service, now and from now on: the run it serves was stopped.
  void stop() { stop_.stop(); }

  [[nodiscard]] std::size_t codes() const { return codes_.size(); }

 private:
  Codes codes_;
  StopSignal stop_{0, 0};
  BoardTables tables_;
  SearchShared shared_;
  std::vector<std::unique_ptr<Searcher>> searchers_;  // per slot
};

}  // namespace codebreaker::solver
