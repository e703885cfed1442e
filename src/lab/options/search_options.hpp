// --max-guesses D, --time-limit SECONDS and --memory MIB: the limits of the optimal search, and the
// boards on which it runs to its end without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lab/batch/strategy_trees.hpp"
#include "lab/cli/command_words.hpp"
#include "lab/text/parsed.hpp"

namespace codebreaker::lab {

// The boards on which the optimal search runs to its end by default, and which compare shows
// it on without a time limit: 4 pegs of 6 colours and smaller.
inline constexpr std::size_t quickOptimalCodes = 1296;
// The most guesses --max-guesses takes, and what it accepts.
inline constexpr std::int32_t mostMaxGuesses = 20;
inline constexpr std::string_view maxGuessesAccepts = "a whole number from 1 to 20";
// The time limit of a search on a bigger board when none is given.
inline constexpr double defaultTimeLimit = 60;

// Why compare leaves the optimal strategy out on a board of `codes` codes, or nothing when it
// shows it: it is shown where it is proved in moments and where a time limit asks for it;
// elsewhere a plain comparison stays quick.
std::optional<std::string> optimalLeftOutOfComparison(std::size_t codes, bool timeLimitGiven);

// --max-guesses D, --time-limit SECONDS and --memory MIB. Without a time limit the search runs to
// its end on boards of at most quickOptimalCodes codes, and stops after defaultTimeLimit seconds on
// bigger ones (saying what it proved by then).
class SearchOptions {
 public:
  // `remote`: other processes that search beside this one (null: none), for the limits.
  explicit SearchOptions(CommandWords& words, solver::RemoteSolvers* remote = nullptr);

  // The limits for a search on a board of `codes` codes, on `jobs` threads; refused when the
  // memory given is too small for the board.
  [[nodiscard]] Parsed<SearchLimits> limits(std::size_t codes, unsigned jobs) const;
  [[nodiscard]] bool timeLimitGiven() const { return timeLimit_.present(); }
  // Where no search runs: the first of the search's options given, then `jobs` (when the
  // threads serve only the search), refused as inapplicable() words it; else nothing.
  [[nodiscard]] std::optional<std::string> inapplicable(std::string_view tail,
                                                        const Given* jobs = nullptr) const;

 private:
  const Given& maxGuesses_;
  const Given& timeLimit_;
  const Given& memory_;
  solver::RemoteSolvers* remote_;
};

}  // namespace codebreaker::lab
