/*
 * Registers the three optimal-search options and builds a SearchLimits for one board from them.
 * Defaults come first, then each given option is parsed in turn, and the first bad value ends the
 * call with its error. The resulting memory, whether given or the default, is then checked against
 * the least the board's search needs. inapplicable() refuses these options, and optionally --jobs,
 * where no search runs. optimalLeftOutOfComparison gives the reason compare drops the optimal row.
 */
#include "lab/options/search_options.hpp"

#include <cstdint>
#include <string>

#include "lab/cli/values.hpp"
#include "lab/options/inapplicable.hpp"
#include "solver/optimal/optimal.hpp"

namespace codebreaker::lab {

namespace {

constexpr std::string_view memoryAccepts = "a whole number of MiB from 64 to 1048576";

}  // namespace

SearchOptions::SearchOptions(CommandWords& words, solver::RemoteSolvers* remote)
    : maxGuesses_(words.option("--max-guesses", "D", std::string(maxGuessesAccepts),
                               "optimal: solve every code within D guesses")),
      timeLimit_(words.option("--time-limit", "SECONDS", std::string(secondsAccepts),
                              "optimal: 0.001 to 1000000000 s (default 60 above 1296 codes)")),
      memory_(words.option("--memory", "MIB", std::string(memoryAccepts),
                           "optimal: the memory the search may use (default " +
                               std::to_string(solver::OptimalOptions::defaultMemoryMegabytes) +
                               " MiB)")),
      remote_(remote) {}

Parsed<SearchLimits> SearchOptions::limits(std::size_t codes, unsigned jobs) const {
  SearchLimits limits;
  limits.jobs = jobs;
  limits.remote = remote_;
  // A time limit of 0 lets the search run to its end, and bigger boards get defaultTimeLimit: 1296
  // codes gives 0, and 1297 codes gives 60 seconds. A given --time-limit replaces either value
  // below.
  limits.timeLimitSeconds = codes > quickOptimalCodes ? defaultTimeLimit : 0;
  if (maxGuesses_.present()) {
    const auto most =
        parseBetween(maxGuesses_.name(), maxGuesses_.value(), 1, mostMaxGuesses, maxGuessesAccepts);
    if (!most.value) return {std::nullopt, most.error};
    // The narrowing cast holds because parseBetween has already kept the value within 1 to
    // mostMaxGuesses.
    limits.maxGuesses = static_cast<std::int32_t>(*most.value);
  }
  if (timeLimit_.present()) {
    const auto seconds = parseSeconds(timeLimit_.name(), timeLimit_.value());
    if (!seconds.value) return {std::nullopt, seconds.error};
    limits.timeLimitSeconds = *seconds.value;
  }
  if (memory_.present()) {
    const auto megabytes =
        parseBetween(memory_.name(), memory_.value(), 64, 1048576, memoryAccepts);
    if (!megabytes.value) return {std::nullopt, megabytes.error};
    limits.memoryMegabytes = static_cast<std::size_t>(*megabytes.value);
  }
  // This check follows the --memory step, so the default memory of SearchLimits is refused too
  // when the board needs more than it.
  if (const std::size_t least = solver::leastMemoryMegabytes(codes);
      least > limits.memoryMegabytes) {
    return {std::nullopt, memory_.name() + ": the optimal search of " + std::to_string(codes) +
                              " codes needs at least " + std::to_string(least) + " MiB, not " +
                              std::to_string(limits.memoryMegabytes)};
  }
  return {limits, {}};
}

std::optional<std::string> SearchOptions::inapplicable(std::string_view tail,
                                                       const Given* jobs) const {
  // The search's own options are checked before --jobs, so a command given both refuses the search
  // option.
  if (auto problem = lab::inapplicable({&maxGuesses_, &timeLimit_, &memory_}, tail)) {
    return problem;
  }
  // A null `jobs` means the threads also serve something other than the search, so --jobs stays
  // allowed.
  if (jobs == nullptr) return std::nullopt;
  return lab::inapplicable({jobs}, tail);
}

std::optional<std::string> optimalLeftOutOfComparison(std::size_t codes, bool timeLimitGiven) {
  // Boards up to quickOptimalCodes always keep the optimal row. Bigger ones keep it only when a
  // time limit was given.
  if (codes <= quickOptimalCodes || timeLimitGiven) return std::nullopt;
  return "optimal is left out on boards of more than " + std::to_string(quickOptimalCodes) +
         " codes unless --time-limit gives it time";
}

}  // namespace codebreaker::lab
