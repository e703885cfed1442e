// A strategy's games on every code of a board, as its decision tree: a classic rule's tree, or
// the optimal strategy found by the exact search within the limits given.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/report/tree_report.hpp"
#include "solver/board/board.hpp"
#include "solver/board/codes.hpp"
#include "solver/board/decision_tree.hpp"
#include "solver/optimal/optimal.hpp"
#include "solver/optimal/search_state.hpp"
#include "solver/strategies/strategy.hpp"

namespace codebreaker::lab {

// Limits of the optimal search.
struct SearchLimits {
  std::int32_t maxGuesses = 0;  // every code within this many guesses; 0: no limit
  double timeLimitSeconds = 0;  // 0: none
  unsigned jobs = 1;
  std::size_t memoryMegabytes = solver::OptimalOptions::defaultMemoryMegabytes;
  solver::RemoteSolvers* remote = nullptr;  // other processes that search beside this one
};

// What a search keeps between runs (tree optimal --state FILE), and how a person stops it.
struct SearchKeeping {
  const solver::SearchState* resume = nullptr;                 // the state to resume from, if any
  std::function<void(const solver::SearchState&)> checkpoint;  // every few minutes and at the end
  const std::atomic<bool>* interrupt = nullptr;                // stops the search once true
  bool signalsToCaller = false;  // the progress bar leaves SIGINT and SIGTERM to the caller
};

struct StrategyTree {
  solver::DecisionTree tree;            // empty when the search found no strategy
  std::vector<std::int32_t> guesses;    // per code, in code order
  std::optional<SearchFigures> search;  // the optimal search's
};

// The tree of `strategy` on `codes`' board; the random strategy's draws are seeded with `seed`
// before each game. The optimal search stays within `limits`, keeps and resumes as `keeping`
// says, and tells `progress` where it stands.
StrategyTree strategyTree(const solver::Codes& codes, solver::Strategy strategy, unsigned seed,
                          const SearchLimits& limits,
                          const std::function<void(const solver::SearchProgress&)>& progress = {},
                          const SearchKeeping& keeping = {});

// strategyTree with the optimal search's progress drawn on standard error when it is a
// terminal (its bounds, the gap between them, and how far its current phase is), and cleared
// before it returns (finished, stopped or without a strategy), so that whatever is printed next
// starts on a line of its own.
StrategyTree strategyTreeWithProgress(const solver::Codes& codes, solver::Strategy strategy,
                                      unsigned seed, const SearchLimits& limits,
                                      const SearchKeeping& keeping = {});

// What `tree` reports of `found`, the tree of `strategy` on `codes`' board: the tree (none when the
// search found no strategy), the guesses per code and the search's figures. Refers to both.
TreeReport reportOf(const StrategyTree& found, const solver::Codes& codes,
                    solver::Strategy strategy);

// "at most 20,666, at least 18,937, gap 9.1 %": the bounds of a search as it goes, the gap in
// percent of the lower bound.
std::string boundsText(const solver::SearchProgress& progress);

// "optimal: at most ..., at least ..., gap ...; subtrees": a search's bounds and its phase, as its
// progress shows them.
std::string progressText(const solver::SearchProgress& progress);

}  // namespace codebreaker::lab
