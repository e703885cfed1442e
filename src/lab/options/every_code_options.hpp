// --seed N (default 1), --jobs N and --json: what a run over every hidden code under one seed
// takes, as sweep and compare make it.
#pragma once

#include <string>

#include "lab/cli/command_words.hpp"
#include "lab/options/jobs_option.hpp"
#include "lab/options/seed_option.hpp"
#include "lab/text/parsed.hpp"

namespace codebreaker::lab {

class EveryCodeOptions {
 public:
  // `seedHelp` is the line --help shows for --seed.
  EveryCodeOptions(CommandWords& words, const std::string& seedHelp);

  struct Choice {
    unsigned seed = 1;
    unsigned threads = 1;
  };
  // The seed and the number of threads, checked in that order.
  [[nodiscard]] Parsed<Choice> choice() const;
  [[nodiscard]] bool json() const { return json_; }
  [[nodiscard]] const Given& jobs() const { return jobs_.given(); }

 private:
  SeedOption seed_;
  JobsOption jobs_;
  const bool& json_;
};

}  // namespace codebreaker::lab
