// The optimal strategy of a board: the decision tree with the least total of guesses over all
// codes, optionally within a maximum number of guesses per code, found by an exact search that
// may be stopped early and then reports proven bounds.
//
// The search holds a whole strategy from its first moments and makes it better as it goes: it
// starts from the best look-ahead rule's tree, replaces that tree's subtrees by optimal ones
// from the smallest sets up (tree_improver.hpp), then searches every first guess against the
// strategy so found (root_search.hpp). The lower bound comes from the first guesses: at first a
// look one guess ahead of each, then what solving their parts proves.
//
// Tie rules, so that the tree is reproducible: at every node, among the guesses of optimal total
// for the node's codes, the tree plays one that fits (is one of those codes) if any, and the
// first in code order among those. Each part's subtree is the optimal tree of that part under the
// same rules; with a maximum of D guesses, a node at depth d (the root at 0) has D - d left.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "solver/board/codes.hpp"
#include "solver/board/decision_tree.hpp"
#include "solver/optimal/optimal_search.hpp"
#include "solver/optimal/search_state.hpp"

namespace codebreaker::solver {

class RemoteSolvers;

// Where the search stands, as it tells its caller.
struct SearchProgress {
  enum class Phase : std::uint8_t {
    subtrees,      // the starting strategy's subtrees are being solved, smallest first
    firstGuesses,  // the parts of the first guesses are being solved
  };
  Phase phase = Phase::subtrees;
  std::size_t done = 0;  // subtrees or parts settled
  std::size_t total = 0;
  std::uint64_t upperBound = UINT64_MAX;  // the best strategy's total so far; none yet: MAX
  std::uint64_t lowerBound = 0;           // proved so far
};

// How to search.
struct OptimalOptions {
  // cacheMegabytes sized by the board.
  static constexpr std::size_t automaticCache = SIZE_MAX;
  // The memory a search may use by default, in MiB: room for the largest boards' table of
  // answers (4 GiB) and a large memory of solved sets, a third of a 24 GiB machine.
  static constexpr std::size_t defaultMemoryMegabytes = 8192;

  std::int32_t maxGuesses = 0;  // every code within this many guesses; 0: no limit
  double timeLimitSeconds = 0;  // stop after this long and report bounds; 0: no limit
  std::uint64_t nodeLimit = 0;  // stop after about this many nodes; 0: no limit. With one job
                                // the stopping point is the same on every run.
  unsigned jobs = 1;            // threads; 0: one per core. The result does not depend on it.
  // Other processes that solve sets beside this one's threads (remote.hpp); null: none. The
  // result does not depend on them either.
  RemoteSolvers* remote = nullptr;
  // All the memory the search may use, in MiB: the table of answers between codes (one byte
  // a pair), the memory of solved sets and the rest. A board whose table does not fit is
  // refused with MemoryShort.
  std::size_t memoryMegabytes = defaultMemoryMegabytes;
  // Memory of solved sets in MiB; 0: none. By default 64 KiB per code of the board, at least
  // 4 MiB and at most 4 GiB, within what memoryMegabytes leaves.
  std::size_t cacheMegabytes = automaticCache;
  // Called each time a subtree or a part of a first guess is settled, with the bounds; from the
  // searching threads, one call at a time.
  std::function<void(const SearchProgress&)> progress;
  SearchSettings settings;  // parts of the search that only make it faster; all on by default

  // Stops the search as a time limit does once it is true (set by a signal handler, say).
  const std::atomic<bool>* interrupt = nullptr;
  // A state saved by an earlier run of the same board and maximum to resume from; the caller
  // checks that it is one. Null: start afresh.
  const SearchState* resume = nullptr;
  // Given the search's state every checkpointSeconds, and once more at its end, stopped or not.
  std::function<void(const SearchState&)> checkpoint;
  double checkpointSeconds = 300;
};

// The search cannot run within its memory: the table of answers alone needs `neededMegabytes`.
struct MemoryShort : std::runtime_error {
  explicit MemoryShort(std::size_t needed)
      : std::runtime_error("not enough memory for the table of answers"), neededMegabytes(needed) {}
  std::size_t neededMegabytes;
};

// What the search found.
struct OptimalResult {
  bool feasible = false;  // `tree` is a strategy that solves every code within maxGuesses
  bool proved = false;    // the search finished: `tree` is the optimal strategy under the tie
                          // rules or, when not feasible, no strategy fits within maxGuesses
  std::uint64_t lowerBound = 0;  // no strategy has a smaller total; UINT64_MAX when proved that
                                 // none fits within maxGuesses
  std::uint64_t upperBound = 0;  // the total of `tree`; UINT64_MAX without one
  DecisionTree tree;             // the best strategy found (node 0 the root, nodes depth first,
                                 // branches in answer order)
  std::uint64_t nodes = 0;       // sets searched or looked ahead on: a signature of the search
  std::uint64_t startTotal = 0;  // the total of the strategy it started from (UINT64_MAX: none)
};

// The least memory, in MiB, the search of a board of `codes` codes runs in: its table of answers
// between codes and its sets; the memory of solved sets comes on top.
std::size_t leastMemoryMegabytes(std::size_t codes);

// Searches the optimal strategy of `codes`' board (at most AnswerGrid::maxCodes codes; throws
// std::invalid_argument beyond, and MemoryShort when its table does not fit). Without limits of
// time or nodes it always finishes with `proved` set. When stopped, `proved` stays false even if
// the bounds happen to meet, and the result holds the best strategy found; writing it out may
// take a moment past the time limit. More time never gives a worse strategy or a lower bound:
// with one job and a node limit, a larger limit runs the same search further.
OptimalResult findOptimal(const Codes& codes, const OptimalOptions& options);

}  // namespace codebreaker::solver
