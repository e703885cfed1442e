/*
 * Registers --seed and parses it. Without a seed, value() yields the caller's fallback and
 * valueOrNow() yields the seed of the current second.
 */
#include "lab/options/seed_option.hpp"

#include "game/seed.hpp"
#include "lab/cli/instant.hpp"
#include "lab/cli/values.hpp"

namespace codebreaker::lab {

SeedOption::SeedOption(CommandWords& words, const std::string& help)
    : given_(words.option("--seed", "N", std::string(seedAccepts), help)) {}

Parsed<unsigned> SeedOption::value(unsigned fallback) const {
  if (!given_.present()) return {fallback, {}};
  return parseSeed(given_.name(), given_.value());
}

Parsed<unsigned> SeedOption::valueOrNow() const {
  // The 0 passed to value() is never used, because that branch runs only when a seed was given.
  return given_.present() ? value(0) : value(seedOf(currentSecond()));
}

}  // namespace codebreaker::lab
