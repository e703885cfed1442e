/*
 * Gathers the seed, --jobs and --json for commands that play every code. choice checks the seed,
 * defaulting to 1, and then the thread count, returning the first error it meets.
 */
#include "lab/options/every_code_options.hpp"

#include "lab/options/json_flag.hpp"

namespace codebreaker::lab {

EveryCodeOptions::EveryCodeOptions(CommandWords& words, const std::string& seedHelp)
    : seed_(words, seedHelp), jobs_(words), json_(jsonFlag(words)) {}

Parsed<EveryCodeOptions::Choice> EveryCodeOptions::choice() const {
  const auto seed = seed_.value(1);
  if (!seed.value) return {std::nullopt, seed.error};
  // Threads are parsed only after the seed, so a bad --seed is reported first.
  const auto threads = jobs_.threads();
  if (!threads.value) return {std::nullopt, threads.error};
  return {Choice{*seed.value, *threads.value}, {}};
}

}  // namespace codebreaker::lab
