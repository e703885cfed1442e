// sweep [--seed N] [--jobs N] [--json]: every hidden code under one seed, and the ten hardest.

#include "lab/batch/reported_batch.hpp"
#include "lab/batch/runs.hpp"
#include "lab/commands/commands.hpp"
#include "lab/options/every_code_options.hpp"
#include "solver/board/board.hpp"

namespace codebreaker::lab {
namespace {

// The number of games listed as hardest in the report.
constexpr std::size_t hardestShown = 10;

class Sweep final : public Command {
  EveryCodeOptions options_{words_, "Seed set before each game, 0 to 4294967295 (default 1)"};

 public:
  using Command::Command;

  int run() override {
    // The seed defaults to 1 when --seed is absent; --jobs is parsed with it.
    const auto choice = options_.choice();
    if (refused(choice)) return exitUsage;
    const unsigned seed = choice.value->seed;
    const RunPlan plan = JobsOption::plan(choice.value->threads);
    nowDoing("play every code under seed " + std::to_string(seed));
    // One game is played per code of the engine's board, the 4x8 board with repeats: 8^4 = 4096
    // games.
    return playAndReport(RunKind::sweep, seed, solver::engineBoard.codeCount(), options_.json(),
                         [&](const ProgressFn& progress, RunReport& findings) {
                           const SweepResult sweep = runSweep(seed, plan, progress);
                           findings.histogram = sweep.histogram;
                           // The ten hardest are picked from the games of every code.
                           findings.hardest = hardest(sweep.games, hardestShown);
                         });
  }
};

}  // namespace

std::unique_ptr<Command> makeSweep(CLI::App& lab) {
  return std::make_unique<Sweep>(lab, "sweep",
                                 "Play all 4096 hidden codes under one seed, report the hardest");
}

}  // namespace codebreaker::lab
