// --jobs N: how many threads a batch or a search runs on.
#pragma once

#include "lab/batch/workers.hpp"
#include "lab/cli/command_words.hpp"
#include "lab/text/parsed.hpp"

namespace codebreaker::lab {

// --jobs N: how many threads a batch plays on, 1 to 256, every core by default.
class JobsOption {
 public:
  explicit JobsOption(CommandWords& words);

  [[nodiscard]] const Given& given() const { return given_; }
  // The number of threads given, or every core.
  [[nodiscard]] Parsed<unsigned> threads() const;
  // The plan for `threads`: on a C library whose rand() the lab's own draws do not match, one
  // thread with std::rand, said in one line on standard error.
  static RunPlan plan(unsigned threads);

 private:
  const Given& given_;
};

}  // namespace codebreaker::lab
