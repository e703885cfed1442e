/*
 * Builds a strategy's decision tree on a board and shows the optimal search's progress as a bar.
 * strategyTree takes one of two paths: a classic rule plays through a GuessChooser and
 * runStrategy, while the optimal strategy copies the limits and keeping into OptimalOptions and
 * calls findOptimal. strategyTreeWithProgress wraps it with a callback that starts a ProgressBar
 * for each search phase and relabels it with progressText on every report, so the label carries
 * the current bounds and gap.
 */
#include "lab/batch/strategy_trees.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "lab/batch/own_draws.hpp"
#include "lab/batch/progress.hpp"
#include "lab/text/counted.hpp"
#include "solver/optimal/optimal.hpp"
#include "solver/strategies/guess_chooser.hpp"
#include "solver/strategies/strategy_runs.hpp"
#include "solver/trees/decision_tree_check.hpp"

namespace codebreaker::lab {

StrategyTree strategyTree(const solver::Codes& codes, solver::Strategy strategy, unsigned seed,
                          const SearchLimits& limits,
                          const std::function<void(const solver::SearchProgress&)>& progress,
                          const SearchKeeping& keeping) {
  StrategyTree found;
  // Classic rules leave `search` empty, so their report carries no search figures.
  if (strategy != solver::Strategy::optimal) {
    solver::GuessChooser chooser(codes);
    OwnDraws draws;
    solver::TreeRun run = solver::runStrategy(chooser, strategy, draws, seed);
    found.tree = std::move(run.tree);
    found.guesses = std::move(run.guesses);
    return found;
  }
  solver::OptimalOptions options;
  options.maxGuesses = limits.maxGuesses;
  options.timeLimitSeconds = limits.timeLimitSeconds;
  options.jobs = limits.jobs;
  options.memoryMegabytes = limits.memoryMegabytes;
  options.remote = limits.remote;
  options.progress = progress;
  options.resume = keeping.resume;
  options.checkpoint = keeping.checkpoint;
  options.interrupt = keeping.interrupt;
  solver::OptimalResult result = solver::findOptimal(codes, options);
  // The figures are kept even when no strategy was found, so the bounds can still be reported.
  found.search = SearchFigures{result.feasible, result.proved, result.lowerBound, result.upperBound,
                               limits.maxGuesses};
  if (result.feasible) {
    // Reads result.tree, so it must run before the tree is moved out on the next line.
    found.guesses = solver::guessesPerCode(result.tree, codes);
    found.tree = std::move(result.tree);
  }
  return found;
}

TreeReport reportOf(const StrategyTree& found, const solver::Codes& codes,
                    solver::Strategy strategy) {
  // A tree with no nodes goes to the report as null, meaning no strategy was found.
  return {solver::nameOf(strategy), &codes, found.tree.nodes.empty() ? nullptr : &found.tree,
          found.guesses, found.search};
}

std::string boundsText(const solver::SearchProgress& progress) {
  // An upper bound of UINT64_MAX means no strategy has been found yet, so only the lower bound is
  // shown.
  if (progress.upperBound == UINT64_MAX) return "at least " + grouped(progress.lowerBound);
  std::string text =
      "at most " + grouped(progress.upperBound) + ", at least " + grouped(progress.lowerBound);
  // The gap: how far above the lower bound, and so above the optimum, the strategy may be.
  if (progress.lowerBound > 0) {
    char gap[32];
    std::snprintf(gap, sizeof gap, ", gap %.1f %%",
                  100.0 * static_cast<double>(progress.upperBound - progress.lowerBound) /
                      static_cast<double>(progress.lowerBound));
    text += gap;
  }
  return text;
}

std::string progressText(const solver::SearchProgress& progress) {
  return "optimal: " + boundsText(progress) +
         (progress.phase == solver::SearchProgress::Phase::subtrees ? "; subtrees"
                                                                    : "; first guesses");
}

StrategyTree strategyTreeWithProgress(const solver::Codes& codes, solver::Strategy strategy,
                                      unsigned seed, const SearchLimits& limits,
                                      const SearchKeeping& keeping) {
  // A bar for each phase of the search, which knows how many steps it has once it starts; the
  // bar goes with this scope, which clears its line.
  std::unique_ptr<ProgressBar> bar;
  std::optional<solver::SearchProgress::Phase> phase;
  const bool terminal = stderrIsTerminal();
  const auto progress = [&](const solver::SearchProgress& p) {
    if (p.total == 0) return;  // a phase that has not counted its steps yet
    // Each phase has its own total, so a change of phase replaces the bar; resetting the
    // unique_ptr destroys the previous one.
    if (!bar || phase != p.phase) {
      bar =
          std::make_unique<ProgressBar>(stderr, terminal, "optimal", p.total, ProgressBar::Clock(),
                                        ProgressBar::Width(), !keeping.signalsToCaller);
      phase = p.phase;
    }
    // Relabels before updating, so that any redraw the update triggers shows the current bounds.
    bar->relabel(progressText(p));
    bar->update(p.done);
  };
  return strategyTree(codes, strategy, seed, limits, progress, keeping);
}

}  // namespace codebreaker::lab
