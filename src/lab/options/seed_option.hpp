// --seed N: the seed of the draws, as every command that plays takes it.
#pragma once

#include <string>

#include "lab/cli/command_words.hpp"
#include "lab/text/parsed.hpp"

namespace codebreaker::lab {

// --seed N: the seed of the draws, 0 to 4294967295.
class SeedOption {
 public:
  // `help` is the line --help shows.
  SeedOption(CommandWords& words, const std::string& help);

  [[nodiscard]] bool present() const { return given_.present(); }
  [[nodiscard]] const Given& given() const { return given_; }
  // The seed given, or `fallback` when there is none.
  [[nodiscard]] Parsed<unsigned> value(unsigned fallback) const;
  // The seed given, or the seed of the current second.
  [[nodiscard]] Parsed<unsigned> valueOrNow() const;

 private:
  const Given& given_;
};

}  // namespace codebreaker::lab
