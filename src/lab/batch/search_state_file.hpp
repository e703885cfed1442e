// The file in which `tree optimal --state FILE` keeps its search between runs: a few lines that
// say which search it is (the lab's version, the board, the maximum of guesses), then the
// search's own state.
#pragma once

#include <optional>
#include <string>

#include "lab/text/parsed.hpp"
#include "solver/board/board.hpp"
#include "solver/optimal/search_state.hpp"

namespace codebreaker::lab {

// Which search a state file must hold.
struct SearchIdentity {
  solver::Board board;
  std::int32_t maxGuesses = 0;  // 0: none
};

// The state kept in `path`: nothing when there is no such file yet; a refusal, in one line
// that starts with "--state: ", when the file cannot be read or holds another search.
Parsed<std::optional<solver::SearchState>> readSearchState(const std::string& path,
                                                           const SearchIdentity& identity);

// Writes `state` to `path` whole or not at all; returns what failed, if anything.
std::optional<std::string> writeSearchState(const std::string& path, const SearchIdentity& identity,
                                            const solver::SearchState& state);

}  // namespace codebreaker::lab
