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
                             Total total);

  // Writes first guess `guess` on `all`, its parts named in `solved` (by offset) with their
  // optimal subtrees, the others with the look-ahead's. Returns the node's index.
  std::uint32_t writeMixed(std::span<const ShortIndex> all, Budget budget, ShortIndex guess,
                           const std::vector<std::pair<std::uint32_t, Total>>& solved);

  // The total of a part when it is solved or tiny: nothing for the others.
  [[nodiscard]] std::optional<Total> totalOf(
      const Part& part, const std::vector<std::pair<std::uint32_t, Total>>& solved,
      Budget budgetAfter) const;

  // Of the first guesses with solved parts, writes the one whose mixed tree (see writeMixed)
  // totals least, when it totals less than `beat`; returns its total.
  std::optional<std::uint64_t> writeBestMixed(std::span<const ShortIndex> all, Budget budget,
                                              const std::vector<RootSearch::SolvedParts>& solved,
                                              std::uint64_t beat);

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
                                          const RootSearch::SolvedParts& solved);

  // Solves a part within `limit` and writes its optimal subtree as branch `k` of `node`;
  // returns its total.
  Total writePart(const Part& part, std::span<const ShortIndex> codes, Budget budgetAfter,
                  Total limit, std::uint32_t node, std::size_t k);

  const SearchShared& shared_;
  Searcher searcher_;
  GreedyStrategy& greedy_;
  TreeWriter writer_;
};

}  // namespace codebreaker::solver
