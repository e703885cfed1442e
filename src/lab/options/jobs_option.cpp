/*
 * Registers --jobs and turns its value into a thread count, every core when it is absent. plan()
 * passes the count to planRun, along with whether the lab's own draws match this C library's
 * rand() and standard error for its note.
 */
#include "lab/options/jobs_option.hpp"

#include <cstdio>
#include <string>

#include "game/glibc_rand.hpp"
#include "lab/cli/values.hpp"

namespace codebreaker::lab {

JobsOption::JobsOption(CommandWords& words)
    : given_(words.option("--jobs", "N", std::string(jobsAccepts),
                          "Threads to play on, 1 to " + std::to_string(maxJobs) +
                              " (default: all " + std::to_string(allCores()) + " cores)")) {}

Parsed<unsigned> JobsOption::threads() const {
  // Without --jobs the count is allCores() with no error, so the help line's default and the count
  // used come from the same call.
  if (!given_.present()) return {allCores(), {}};
  return parseJobs(given_.name(), given_.value());
}

RunPlan JobsOption::plan(unsigned threads) {
  return planRun(threads, glibcRandMatchesStdRand(), stderr);
}

}  // namespace codebreaker::lab
