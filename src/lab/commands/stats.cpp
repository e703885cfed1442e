// stats [--games N | --to WHEN] [--from WHEN] [--jobs N] [--json]: the games of consecutive
// seconds, as figures, a histogram of their guess counts and the longest of them.

#include "lab/batch/reported_batch.hpp"
#include "lab/batch/runs.hpp"
#include "lab/cli/instant.hpp"
#include "lab/commands/commands.hpp"
#include "lab/options/jobs_option.hpp"
#include "lab/options/json_flag.hpp"

namespace codebreaker::lab {
namespace {

// The seconds a run plays: first, first + 1, ..., first + count - 1.
struct Seconds {
  // This is overwritten at once by secondsToPlay, which starts from the current second.
  std::int64_t first = 0;
  // These 10000 games are played when neither --games nor --to is given.
  std::int64_t count = 10000;
};

class Stats final : public Command {
  const Given& games_ = words_.option("--games", "N", wholeNumberAccepts(1),
                                      "Number of games, at least 1 (default 10000)");
  const Given& from_ = words_.option("--from", "WHEN", std::string(instantAccepts),
                                     "First second: Unix seconds or UTC date (default now)");
  const Given& to_ = words_.option("--to", "WHEN", std::string(instantAccepts),
                                   "End, not played: Unix seconds or UTC date");
  JobsOption jobs_{words_};
  const bool& json_ = jsonFlag(words_);

 public:
  using Command::Command;

  // --jobs is checked before the seconds, so a bad thread count is reported first.
  int run() override {
    const auto threads = jobs_.threads();
    if (refused(threads)) return exitUsage;
    const auto seconds = secondsToPlay();
    if (refused(seconds)) return exitUsage;
    const RunPlan plan = JobsOption::plan(*threads.value);
    const std::int64_t first = seconds.value->first;
    // The count is at least 1 here, because --games parses with a minimum of 1 and --to must lie
    // after the first second, so the unsigned cast keeps its value.
    const auto games = static_cast<std::uint64_t>(seconds.value->count);
    nowDoing("play the games of " + std::to_string(games) + " seconds");
    return playAndReport(RunKind::stats, first, games, json_,
                         [&](const ProgressFn& progress, RunReport& findings) {
                           const StatsResult stats = runStats(first, games, plan, progress);
                           findings.histogram = stats.histogram;
                           findings.longest = stats.longest.games();
                         });
  }

 private:
  // --from, and --to or --games: the seconds to play, checked to fit in 64 bits.
  [[nodiscard]] Parsed<Seconds> secondsToPlay() const {
    Seconds seconds{currentSecond()};
    if (from_.present()) {
      const auto from = parseInstant(from_.name(), from_.value());
      if (!from.value) return {std::nullopt, from.error};
      seconds.first = *from.value;
    }
    // --to gives the count as its distance from the first second. --from 1000 --to 1010 plays
    // seconds 1000 to 1009, ten games.
    if (to_.present()) {
      // The conflict with --games is caught only through --to; --games alone takes the other
      // branch.
      if (games_.present()) return {std::nullopt, "give --games or --to, not both"};
      const auto to = parseInstant(to_.name(), to_.value());
      if (!to.value) return {std::nullopt, to.error};
      if (*to.value <= seconds.first) {
        return {std::nullopt, "--to " + to_.value() + " is not after --from " +
                                  instantText(seconds.first) + ": no second to play"};
      }
      seconds.count = *to.value - seconds.first;
    } else if (games_.present()) {
      const auto games = parseWholeNumber(games_.name(), games_.value(), 1);
      if (!games.value) return {std::nullopt, games.error};
      seconds.count = *games.value;
    }
    // The range is checked last, once both the first second and the count are final, so that first
    // + count - 1 fits.
    if (const auto error = checkSecondRange(seconds.first, seconds.count)) {
      return {std::nullopt, *error};
    }
    return {seconds, {}};
  }
};

}  // namespace

std::unique_ptr<Command> makeStats(CLI::App& lab) {
  return std::make_unique<Stats>(lab, "stats",
                                 "Report the guess counts of the games of consecutive seconds");
}

}  // namespace codebreaker::lab
