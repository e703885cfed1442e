// Writing the optimal search's strategies into one decision tree: optimal subtrees, rewritten
// from what the search remembers (solving again, within tight limits, what it no longer holds),
// look-ahead subtrees, and nodes copied from another tree.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "solver/board/decision_tree.hpp"
#include "solver/optimal/optimal_search.hpp"
#include "solver/optimal/root_search.hpp"
#include "solver/strategies/greedy_tree.hpp"
#include "solver/trees/tree_writer.hpp"

namespace codebreaker::solver {

// Writes strategies into one tree; see the top of this file.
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
  // totals least, when it totals less than `beat`; returns its total.
  std::optional<std::uint64_t> writeBestMixed(std::span<const ShortIndex> all, Budget budget,
                                              const std::vector<RootSearch::SolvedParts>& solved,
                                              std::uint64_t beat) {
    std::optional<std::pair<std::uint64_t, std::size_t>> mixed;
    for (std::size_t i = 0; i < solved.size(); ++i) {
      const std::optional<std::uint64_t> total = mixedTotal(all, budget, solved[i]);
      if (total && *total < beat && (!mixed || *total < mixed->first)) mixed.emplace(*total, i);
    }
    if (!mixed) return std::nullopt;
    writeMixed(all, budget, solved[mixed->second].guess, solved[mixed->second].totals);
    return mixed->first;
  }

  // Adds a node of `guess` whose `branchCount` branches are set by setBranch.
  std::uint32_t addNode(ShortIndex guess, std::size_t branchCount) {
    return writer_.addNode(guess, branchCount);
  }
  void setBranch(std::uint32_t node, std::size_t k, AnswerSlot answer, std::uint32_t next) {
    writer_.setBranch(node, k, answer, next);
  }
  // The nodes written so far.
  [[nodiscard]] std::size_t size() const { return writer_.size(); }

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

}  // namespace codebreaker::solver
