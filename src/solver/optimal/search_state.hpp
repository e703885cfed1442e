// What an optimal search keeps between runs: its best strategy, what it proved, and the sets it
// solved, so that a search stopped (by a time limit, or a person) resumes where it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/board/decision_tree.hpp"
#include "solver/optimal/solved_cache.hpp"

namespace codebreaker::solver {

struct SearchState {
  std::uint64_t codes = 0;       // of the board: a check that the state is of the same board
  std::int32_t maxGuesses = 0;   // the search's; 0: none
  DecisionTree tree;             // the best strategy found; empty when none was
  std::vector<bool> proven;      // per node of `tree`: its subtree is optimal
  std::uint64_t upperBound = 0;  // the total of `tree`; UINT64_MAX without one
  std::uint64_t lowerBound = 0;  // proved: no strategy totals less
  bool proved = false;           // the search finished: `tree` is the optimal strategy
  std::uint64_t nodes = 0;       // searched by every run so far
  std::vector<SolvedCache::RawEntry> remembered;  // the sets solved, or bounded, so far
};

// The state as bytes, to be kept in a file.
std::string encodeState(const SearchState& state);

// The state `bytes` holds, or nothing, with what is wrong with them in `problem` ("it ends
// early", "it is not a saved search").
std::optional<SearchState> decodeState(std::string_view bytes, std::string& problem);

}  // namespace codebreaker::solver
