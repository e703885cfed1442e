#include "solver/optimal/optimal.hpp"

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "solver/counting/answer_grid.hpp"
#include "solver/optimal/lower_bound.hpp"
#include "solver/optimal/root_search.hpp"
#include "solver/optimal/solved_cache.hpp"
#include "solver/strategies/greedy_tree.hpp"
#include "solver/symmetry/symmetry.hpp"
#include "solver/trees/tree_writer.hpp"

namespace codebreaker::solver {

namespace {

constexpr std::uint64_t unknown = UINT64_MAX;

// Writes strategies into one tree: optimal subtrees, rewritten from the cache of the search
// (solving again, within tight limits, what it no longer holds), and one-step look-ahead ones.
class StrategyWriter {
 public:
  StrategyWriter(const SearchShared& shared, GreedyStrategy& greedy)
      : shared_(shared), searcher_(shared), greedy_(greedy) {}

  // Writes the optimal tree of `set` with `budget` guesses, whose first guess `guess` is known
  // to total `total`: each part is solved in turn, with the total left less the others' bounds
  // as its limit. Returns the node's index.
  std::uint32_t writeOptimal(std::span<const ShortIndex> set, Budget budget, ShortIndex guess,
                             Total total) {
    std::vector<ShortIndex> buffer;
    const Split split = splitByAnswer(shared_.grid, set, guess, buffer);
    const std::uint32_t node = writer_.addNode(guess, split.count);
    const Budget budgetAfter = childBudget(budget);
    Total left = total - static_cast<Total>(set.size());
    Total othersBound = 0;
    for (std::size_t k = 0; k < split.count; ++k)
      othersBound += boundOf(split.parts[k], budgetAfter);
    for (std::size_t k = 0; k < split.count; ++k) {
      const Part& part = split.parts[k];
      othersBound -= boundOf(part, budgetAfter);
      const std::span<const ShortIndex> codes(buffer.data() + part.begin, part.size);
      const Total partTotal = writePart(part, codes, budgetAfter, left - othersBound, node, k);
      left -= partTotal;
    }
    return node;
  }

  // Writes first guess `guess` on `all`, its parts named in `solved` (by offset) with their
  // optimal subtrees, the others with the look-ahead's. Returns the node's index.
  std::uint32_t writeMixed(std::span<const ShortIndex> all, Budget budget, ShortIndex guess,
                           const std::vector<std::pair<std::uint32_t, Total>>& solved) {
    std::vector<ShortIndex> buffer;
    const Split split = splitByAnswer(shared_.grid, all, guess, buffer);
    const std::uint32_t node = writer_.addNode(guess, split.count);
    for (std::size_t k = 0; k < split.count; ++k) {
      const Part& part = split.parts[k];
      const std::span<const ShortIndex> codes(buffer.data() + part.begin, part.size);
      const std::optional<Total> total = totalOf(part, solved, childBudget(budget));
      if (total || part.answer == shared_.grid.solved()) {
        writePart(part, codes, childBudget(budget), total.value_or(0), node, k);
      } else {
        std::uint64_t ignored = 0;
        std::int32_t depth = 0;
        writer_.setBranch(node, k, part.answer, greedy_.write(codes, writer_, ignored, depth));
      }
    }
    return node;
  }

  // The total of a part when it is solved or tiny: nothing for the others.
  [[nodiscard]] std::optional<Total> totalOf(
      const Part& part, const std::vector<std::pair<std::uint32_t, Total>>& solved,
      Budget budgetAfter) const {
    if (part.size <= 2) return shared_.bounds.forSet(part.size, budgetAfter);
    for (const auto& [begin, total] : solved) {
      if (begin == part.begin) return total;
    }
    return std::nullopt;
  }

  // Of the first guesses with solved parts, writes the one whose mixed tree (see writeMixed)
  // totals least, when it beats `lookAhead` (none: any total); returns its total.
  std::optional<std::uint64_t> writeBestMixed(std::span<const ShortIndex> all, Budget budget,
                                              const std::vector<RootSearch::SolvedParts>& solved,
                                              const std::optional<GreedyTree>& lookAhead) {
    std::optional<std::pair<std::uint64_t, std::size_t>> mixed;
    for (std::size_t i = 0; i < solved.size(); ++i) {
      const std::optional<std::uint64_t> total = mixedTotal(all, budget, solved[i]);
      if (total && (!lookAhead || *total < lookAhead->total) && (!mixed || *total < mixed->first)) {
        mixed.emplace(*total, i);
      }
    }
    if (!mixed) return std::nullopt;
    writeMixed(all, budget, solved[mixed->second].guess, solved[mixed->second].totals);
    return mixed->first;
  }

  DecisionTree take() { return writer_.take(); }
  [[nodiscard]] std::uint64_t nodes() const { return searcher_.nodes(); }

 private:
  // The size bound of a part, none for the solved answer's.
  [[nodiscard]] Total boundOf(const Part& part, Budget budgetAfter) const {
    return part.answer == shared_.grid.solved() ? 0 : shared_.bounds.forSet(part.size, budgetAfter);
  }

  // The total of the mixed tree of first guess `solved.guess` (see writeMixed), or nothing
  // when a look-ahead subtree would exceed the maximum of guesses.
  std::optional<std::uint64_t> mixedTotal(std::span<const ShortIndex> all, Budget budget,
                                          const RootSearch::SolvedParts& solved) {
    const AnswerGrid& grid = shared_.grid;
    std::vector<ShortIndex> buffer;
    const Split split = splitByAnswer(grid, all, solved.guess, buffer);
    std::uint64_t total = all.size();
    for (std::size_t k = 0; k < split.count; ++k) {
      const Part& part = split.parts[k];
      if (part.answer == grid.solved()) continue;
      if (const std::optional<Total> known = totalOf(part, solved.totals, childBudget(budget))) {
        total += *known;
        continue;
      }
      TreeWriter scratch;
      std::int32_t depth = 0;
      greedy_.write(std::span<const ShortIndex>(buffer.data() + part.begin, part.size), scratch,
                    total, depth);
      if (budget != unlimitedBudget && depth + 1 > budget) return std::nullopt;
    }
    return total;
  }

  // Solves a part within `limit` and writes its optimal subtree as branch `k` of `node`;
  // returns its total.
  Total writePart(const Part& part, std::span<const ShortIndex> codes, Budget budgetAfter,
                  Total limit, std::uint32_t node, std::size_t k) {
    if (part.answer == shared_.grid.solved()) {
      writer_.setBranch(node, k, part.answer, DecisionTree::solved);
      return 0;
    }
    const SetResult r = searcher_.solve(codes, budgetAfter, limit);
    if (!r.exact) throw std::logic_error("a part of an optimal tree could not be solved again");
    writer_.setBranch(node, k, part.answer, writeOptimal(codes, budgetAfter, r.guess, r.total));
    return r.total;
  }

  const SearchShared& shared_;
  Searcher searcher_;
  GreedyStrategy& greedy_;
  TreeWriter writer_;
};

// The memory of solved sets the options ask for, if any: by default 64 KiB per code of the
// board, at least 4 MiB and at most 1 GiB.
std::unique_ptr<SolvedCache> makeCache(const Codes& codes, const OptimalOptions& options) {
  if (!options.settings.cache || options.cacheMegabytes == 0) return nullptr;
  const std::size_t megabytes = options.cacheMegabytes != OptimalOptions::automaticCache
                                    ? options.cacheMegabytes
                                    : std::clamp<std::size_t>(codes.size() / 16, 4, 1024);
  return std::make_unique<SolvedCache>(megabytes);
}

// What the searches of one board read: the answers between its codes, the bounds of sets by
// size, the permutations of its codes and the memory of solved sets, which the search fills and
// the rewriting of its tree reads.
struct BoardTables {
  BoardTables(const Codes& codes, const OptimalOptions& options)
      : grid(codes),
        bounds(grid.size(), grid.answerKinds()),
        permutations(codes),
        cache(makeCache(codes, options)),
        all(grid.size()) {
    std::iota(all.begin(), all.end(), ShortIndex{0});
  }

  // The tables as a search reads them, with `stop` to stop it.
  [[nodiscard]] SearchShared shared(StopSignal& stop, const SearchSettings& settings) const {
    return {grid, bounds, permutations, cache.get(), stop, settings};
  }

  AnswerGrid grid;
  SizeBounds bounds;
  CodePermutations permutations;
  std::unique_ptr<SolvedCache> cache;  // null: no memory of solved sets
  std::vector<ShortIndex> all;         // every code
};

// The one-step look-ahead tree, when it is within `maxGuesses` (0: no maximum): it bounds the
// optimum from above.
std::optional<GreedyTree> lookAheadWithin(const AnswerGrid& grid, std::int32_t maxGuesses) {
  GreedyTree tree = greedyTree(grid);
  if (maxGuesses > 0 && tree.depth > maxGuesses) return std::nullopt;
  return tree;
}

// The threads to search with for `jobs` (0: one per core).
unsigned threadCount(unsigned jobs) {
  return jobs != 0 ? jobs : std::max(1U, std::thread::hardware_concurrency());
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

// Writes the tree the root search found into `result`, with its total, and counts the nodes
// searched to rewrite it: the best first guess's optimal tree or, when the search stopped
// before any first guess was settled, the best mixed tree that beats `lookAhead` (the
// look-ahead tree, when it is within the maximum).
void writeSearchedTree(const BoardTables& tables, const SearchSettings& settings, Budget budget,
                       const RootSearch& root, const std::optional<GreedyTree>& lookAhead,
                       OptimalResult& result) {
  // Rewriting a tree must finish even when the search was stopped.
  StopSignal never(0, 0);
  const SearchShared rewrite = tables.shared(never, settings);
  GreedyStrategy greedyParts(tables.grid);
  StrategyWriter writer(rewrite, greedyParts);
  if (const std::optional<std::pair<Candidate, Total>> best = root.best()) {
    writer.writeOptimal(tables.all, budget, best->first.guess, best->second);
    result.upperBound = best->second;
  } else if (!root.complete()) {
    const std::optional<std::uint64_t> mixed =
        writer.writeBestMixed(tables.all, budget, root.solvedParts(), lookAhead);
    if (mixed) result.upperBound = *mixed;
  }
  result.tree = writer.take();
  result.nodes += writer.nodes();
}

}  // namespace

OptimalResult findOptimal(const Codes& codes, const OptimalOptions& options) {
  // A time limit counts from the call: building the tables is part of the run.
  StopSignal stop(options.nodeLimit, options.timeLimitSeconds);
  const BoardTables tables(codes, options);
  const Budget budget = rootBudget(options.maxGuesses);
  std::optional<GreedyTree> lookAhead = lookAheadWithin(tables.grid, options.maxGuesses);

  // The search, in which a first guess counts only when it totals at most the look-ahead tree.
  const SearchShared shared = tables.shared(stop, options.settings);
  const Total limit = lookAhead ? cappedTotal(lookAhead->total) : infiniteTotal;
  RootSearch root(shared, tables.all, budget, limit, options.progress);
  OptimalResult result;
  result.nodes = root.run(threadCount(options.jobs));
  result.proved = root.complete();
  result.lowerBound = provenLowerBound(root);

  writeSearchedTree(tables, options.settings, budget, root, lookAhead, result);
  // Without a tree from the search, the look-ahead tree when it is within the maximum.
  if (result.tree.nodes.empty() && lookAhead) {
    result.tree = std::move(lookAhead->tree);
    result.upperBound = lookAhead->total;
  }
  result.feasible = !result.tree.nodes.empty();
  if (!result.feasible) result.upperBound = unknown;
  return result;
}

}  // namespace codebreaker::solver
