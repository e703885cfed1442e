#include "solver/optimal/optimal.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "solver/board/blocks.hpp"
#include "solver/counting/answer_grid.hpp"
#include "solver/optimal/board_tables.hpp"
#include "solver/optimal/lower_bound.hpp"
#include "solver/optimal/remote.hpp"
#include "solver/optimal/root_search.hpp"
#include "solver/optimal/search_threads.hpp"
#include "solver/optimal/solved_cache.hpp"
#include "solver/optimal/strategy_writer.hpp"
#include "solver/optimal/tree_improver.hpp"
#include "solver/strategies/greedy_tree.hpp"
#include "solver/strategies/guess_chooser.hpp"
#include "solver/strategies/look_ahead_tree.hpp"
#include "solver/symmetry/symmetry.hpp"
#include "solver/trees/decision_tree_check.hpp"
#include "solver/trees/tree_writer.hpp"

namespace codebreaker::solver {

namespace {

constexpr std::uint64_t unknown = UINT64_MAX;
// A writer of the search's trees whose searches always finish, even once the run is stopped:
// a tree that is written must be whole.
struct TreeRewrite {
  TreeRewrite(const BoardTables& tables, const SearchSettings& settings)
      : shared(tables.shared(never, settings)), greedy(tables.grid), writer(shared, greedy) {}

  StopSignal never{0, 0};
  SearchShared shared;
  GreedyStrategy greedy;
  StrategyWriter writer;
};

// A strategy to start from, with its total and which of its subtrees are known to be optimal.
struct StartingTree {
  // cppcheck-suppress unusedStructMember ; read through the std::optional that holds it
  DecisionTree tree;
  // cppcheck-suppress unusedStructMember ; read through the std::optional that holds it
  std::vector<bool> proven;
  std::uint64_t total = 0;
};

// The best of the look-ahead rules' trees within `maxGuesses` (0: no maximum), the first in
// rule order on a tie, or the saved search's tree when it is better; none when no tree fits
// within the maximum. The rules' trees are built on up to `jobs` threads.
std::optional<StartingTree> startingTree(const Codes& codes, const OptimalOptions& options,
                                         unsigned jobs) {
  std::optional<StartingTree> start;
  if (options.resume != nullptr && !options.resume->tree.nodes.empty()) {
    if (const std::string fault = checkStrategy(options.resume->tree, codes, options.maxGuesses);
        !fault.empty()) {
      throw std::invalid_argument("the saved strategy is not one of this board: " + fault);
    }
    start = StartingTree{options.resume->tree, options.resume->proven,
                         totalGuesses(options.resume->tree, codes)};
  }
  std::array<std::optional<StartingTree>, lookAheadRules.size()> trees;
  std::vector<std::optional<GuessChooser>> choosers(workerCount(trees.size(), jobs));
  forEachBlock(trees.size(), jobs, [&](std::size_t k, unsigned worker) {
    if (!choosers[worker]) choosers[worker].emplace(codes);
    TreeRun run = runLookAhead(*choosers[worker], lookAheadRules[k]);
    const TreeFigures figures = figuresOf(run);
    if (options.maxGuesses > 0 && figures.most > options.maxGuesses) return;
    trees[k] = StartingTree{std::move(run.tree), {}, static_cast<std::uint64_t>(figures.total)};
  });
  for (std::optional<StartingTree>& tree : trees) {
    if (tree && (!start || tree->total < start->total)) start = std::move(tree);
  }
  return start;
}

// The lower bound the root search proved: once finished, the best first guess's total, or
// `unknown` when none fits within the maximum; when stopped, the least of what it proved of
// each first guess.
std::uint64_t provenLowerBound(const RootSearch& root) {
  if (root.complete()) {
    const std::optional<std::pair<Candidate, Total>> best = root.best();
    return best ? best->second : unknown;
  }
  const Total lower = root.lowerBound();
  return lower >= infiniteTotal ? unknown : lower;
}

// The other processes' part in a run: opened with it, closed however it ends.
class RemoteSession {
 public:
  RemoteSession(const Codes& codes, const OptimalOptions& options, StopSignal& stop)
      : remote_(options.remote),
        slots_(remote_ != nullptr ? remote_->open(codes.board(), options, stop) : 0) {}
  ~RemoteSession() {
    if (remote_ != nullptr) remote_->close();
  }
  RemoteSession(const RemoteSession&) = delete;
  RemoteSession& operator=(const RemoteSession&) = delete;

  // This process's `jobs` threads and the other processes' slots.
  [[nodiscard]] SearchCrew crew(unsigned jobs) const { return {jobs, remote_, slots_}; }

 private:
  RemoteSolvers* remote_;
  unsigned slots_;
};

// One run of the search: its parts, the bounds as they move, and the checkpoints.
class OptimalRun {
 public:
  OptimalRun(const Codes& codes, const OptimalOptions& options)
      : options_(options),
        stop_(options.nodeLimit, options.timeLimitSeconds, options.interrupt),
        jobs_(threadCount(options.jobs)),
        tables_(codes, options, jobs_),
        remote_(codes, options, stop_),
        budget_(rootBudget(options.maxGuesses)),
        shared_(tables_.shared(stop_, options.settings)),
        lastCheckpoint_(std::chrono::steady_clock::now()) {
    if (options.resume != nullptr) {
      if (tables_.cache) tables_.cache->restore(options.resume->remembered, tables_.grid.size());
      lower_ = options.resume->lowerBound;
      pastNodes_ = options.resume->nodes;
    }
  }

  OptimalResult run(const Codes& codes) {
    OptimalResult result;
    std::optional<StartingTree> start = startingTree(codes, options_, jobs_);
    result.startTotal = start ? start->total : unknown;
    upper_ = result.startTotal;
    // The first guesses against the starting tree: every one that could beat it, looked at
    // one guess ahead, gives the lower bound of the first seconds.
    root_.emplace(shared_, tables_.all, budget_, start ? cappedTotal(start->total) : infiniteTotal,
                  rootProgress_);
    {
      Searcher searcher(shared_);
      root_->prepare(searcher);
      result.nodes += searcher.nodes();
    }
    raiseLower(root_->lowerBound());
    report(SearchProgress::Phase::subtrees, 0, 0);
    if (start) {
      improver_.emplace(shared_, tables_.all, budget_, start->tree, start->proven);
      result.nodes += improver_->run(remote_.crew(jobs_), [this] {
        lowerUpper(improver_->total());
        report(SearchProgress::Phase::subtrees, improver_->settledCount(), improver_->nodeCount());
        checkpoint();
      });
      root_->tighten(cappedTotal(improver_->total()));
    }
    result.nodes += root_->run(remote_.crew(jobs_));
    adoptRootParts();
    if (adopter_) result.nodes += adopter_->nodes();
    result.proved = root_->complete();
    result.lowerBound = provenLowerBound(*root_);
    if (!result.proved) result.lowerBound = std::max(result.lowerBound, lower_.load());
    writeTree(result);
    result.feasible = !result.tree.nodes.empty();
    if (!result.feasible) result.upperBound = unknown;
    if (result.feasible) result.lowerBound = std::min(result.lowerBound, result.upperBound);
    if (options_.checkpoint) options_.checkpoint(finalState(result));
    return result;
  }

 private:
  // The tree of the run's end: the best first guess's optimal tree, once the search is
  // finished or when no better strategy is known; else the strategy the subtrees made better,
  // or the first guess whose solved parts with look-ahead subtrees for the others beat it.
  void writeTree(OptimalResult& result) {
    TreeRewrite rewrite(tables_, options_.settings);
    StrategyWriter& writer = rewrite.writer;
    const std::optional<std::pair<Candidate, Total>> best = root_->best();
    const std::uint64_t improvedTotal = improver_ ? improver_->total() : unknown;
    if (best && (root_->complete() || best->second <= improvedTotal)) {
      writer.writeOptimal(tables_.all, budget_, best->first.guess, best->second);
      result.upperBound = best->second;
      result.tree = writer.take();
      provenBelowRoot_ = true;
    } else if (improver_) {
      const std::optional<std::uint64_t> mixed =
          root_->complete()
              ? std::nullopt
              : writer.writeBestMixed(tables_.all, budget_, root_->solvedParts(), improvedTotal);
      if (mixed) {
        result.upperBound = *mixed;
        result.tree = writer.take();
      } else {
        ImprovedTree improved = improver_->write(writer);
        result.upperBound = improved.total;
        result.tree = std::move(improved.tree);
        proven_ = std::move(improved.proven);
      }
    }
    result.nodes += writer.nodes();
  }

  // The state to keep at the end of the run.
  SearchState finalState(const OptimalResult& result) const {
    SearchState state = baseState();
    state.tree = result.tree;
    state.upperBound = result.upperBound;
    state.lowerBound = result.lowerBound;
    state.proved = result.proved;
    state.nodes += result.nodes;
    if (result.proved || provenBelowRoot_) {
      state.proven.assign(result.tree.nodes.size(), true);
      if (!result.proved && !state.proven.empty()) state.proven[0] = false;
    } else {
      state.proven = proven_;
    }
    return state;
  }

  // What every state holds: the board, the maximum and what the memory of solved sets holds.
  [[nodiscard]] SearchState baseState() const {
    SearchState state;
    state.codes = tables_.grid.size();
    state.maxGuesses = options_.maxGuesses;
    state.nodes = pastNodes_;
    if (tables_.cache) state.remembered = tables_.cache->entries();
    return state;
  }

  // Gives the caller the state when checkpointSeconds have passed since the last time; skips
  // when another thread is giving it already.
  void checkpoint() {
    if (!options_.checkpoint || !improver_) return;
    const std::unique_lock lock(checkpointMutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    const auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - lastCheckpoint_).count() < options_.checkpointSeconds) {
      return;
    }
    TreeRewrite rewrite(tables_, options_.settings);
    ImprovedTree improved = improver_->write(rewrite.writer);
    SearchState state = baseState();
    state.tree = std::move(improved.tree);
    state.proven = std::move(improved.proven);
    state.upperBound = improved.total;
    state.lowerBound = lower_;
    options_.checkpoint(state);
    lastCheckpoint_ = std::chrono::steady_clock::now();
  }

  void raiseLower(std::uint64_t bound) {
    if (bound >= infiniteTotal) return;
    std::uint64_t now = lower_.load();
    while (bound > now && !lower_.compare_exchange_weak(now, bound)) {
    }
  }
  void lowerUpper(std::uint64_t bound) {
    std::uint64_t now = upper_.load();
    while (bound < now && !upper_.compare_exchange_weak(now, bound)) {
    }
  }

  void report(SearchProgress::Phase phase, std::size_t done, std::size_t total) {
    if (!options_.progress) return;
    options_.progress({phase, done, total, upper_.load(), std::min(lower_.load(), upper_.load())});
  }

  // Hands the parts of the starting tree's first guess that the root search has solved to the
  // improver, whose tree then plays their optimal subtrees.
  void adoptRootParts() {
    if (!improver_) return;
    if (!adopter_) {
      adopter_.emplace(shared_);
      std::vector<ShortIndex> buffer;
      const Split split = splitByAnswer(tables_.grid, tables_.all, improver_->rootGuess(), buffer);
      for (std::size_t k = 0; k < split.count; ++k) {
        rootParts_.emplace_back(split.parts[k].begin, split.parts[k].answer);
      }
    }
    for (const RootSearch::SolvedParts& solved : root_->solvedParts()) {
      if (solved.guess != improver_->rootGuess()) continue;
      for (const auto& [begin, total] : solved.totals) {
        for (const auto& [partBegin, answer] : rootParts_) {
          if (partBegin == begin) improver_->adoptChild(*adopter_, answer, total);
        }
      }
    }
    lowerUpper(improver_->total());
  }

  // Called by the root search as it settles parts of first guesses, one call at a time.
  void onRootProgress(std::size_t done, std::size_t total) {
    adoptRootParts();
    if (const auto best = root_->best()) lowerUpper(best->second);
    raiseLower(root_->lowerBound());
    report(SearchProgress::Phase::firstGuesses, done, total);
    checkpoint();
  }

  const OptimalOptions& options_;
  StopSignal stop_;
  unsigned jobs_;
  BoardTables tables_;
  RemoteSession remote_;
  Budget budget_;
  SearchShared shared_;
  RootSearch::Progress rootProgress_ = [this](std::size_t done, std::size_t total) {
    onRootProgress(done, total);
  };
  std::optional<RootSearch> root_;
  std::optional<TreeImprover> improver_;
  std::optional<Searcher> adopter_;  // adoptRootParts's, made on first use
  std::vector<std::pair<std::uint32_t, AnswerSlot>> rootParts_;  // of the improver's first guess
  std::atomic<std::uint64_t> upper_{unknown};
  std::atomic<std::uint64_t> lower_{0};
  std::uint64_t pastNodes_ = 0;
  std::vector<bool> proven_;      // of the tree written, when the improver's
  bool provenBelowRoot_ = false;  // the tree written is the best first guess's
  std::mutex checkpointMutex_;
  std::chrono::steady_clock::time_point lastCheckpoint_;
};

}  // namespace

OptimalResult findOptimal(const Codes& codes, const OptimalOptions& options) {
  OptimalRun run(codes, options);
  return run.run(codes);
}

}  // namespace codebreaker::solver
