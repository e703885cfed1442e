/*
 * Rebuilds decision trees from search results into one TreeWriter. writeOptimal splits a set by
 * its guess and fills each branch through writePart, which solves the part again with the searcher
 * and recurses into writeOptimal. writeMixed combines optimal subtrees, for parts whose totals are
 * known, with look-ahead subtrees from the greedy strategy for the rest. mixedTotal scores such a
 * tree without keeping it, and writeBestMixed writes only the cheapest one that beats a given
 * total.
 */
#include "solver/optimal/strategy_writer.hpp"

#include <stdexcept>

namespace codebreaker::solver {

std::uint32_t StrategyWriter::writeOptimal(std::span<const ShortIndex> set, Budget budget,
                                           ShortIndex guess, Total total) {
  std::vector<ShortIndex> buffer;
  const Split split = splitByAnswer(shared_.grid, set, guess, buffer);
  const std::uint32_t node = writer_.addNode(guess, split.count);
  const Budget budgetAfter = childBudget(budget);
  // Every code in the set spends this node's guess, so the parts together must total the rest:
  // total 20 on 8 codes leaves 12.
  Total left = total - static_cast<Total>(set.size());
  Total othersBound = 0;
  // Before part k, othersBound holds the bounds of parts k onward; subtracting part k's bound
  // leaves only the later ones. Left 12 with bounds 3, 4 and 2 gives the first part a limit of 12
  // - 6 = 6. If that part totals 5, left becomes 7 and the second part's limit is 7 - 2 = 5.
  for (std::size_t k = 0; k < split.count; ++k) othersBound += boundOf(split.parts[k], budgetAfter);
  for (std::size_t k = 0; k < split.count; ++k) {
    const Part& part = split.parts[k];
    othersBound -= boundOf(part, budgetAfter);
    const std::span<const ShortIndex> codes(buffer.data() + part.begin, part.size);
    const Total partTotal = writePart(part, codes, budgetAfter, left - othersBound, node, k);
    left -= partTotal;
  }
  return node;
}

std::uint32_t StrategyWriter::writeMixed(
    std::span<const ShortIndex> all, Budget budget, ShortIndex guess,
    const std::vector<std::pair<std::uint32_t, Total>>& solved) {
  std::vector<ShortIndex> buffer;
  const Split split = splitByAnswer(shared_.grid, all, guess, buffer);
  const std::uint32_t node = writer_.addNode(guess, split.count);
  for (std::size_t k = 0; k < split.count; ++k) {
    const Part& part = split.parts[k];
    const std::span<const ShortIndex> codes(buffer.data() + part.begin, part.size);
    const std::optional<Total> total = totalOf(part, solved, childBudget(budget));
    // The solved answer's branch reaches writePart, which ends it before solving, so its limit of
    // 0 is never used.
    if (total || part.answer == shared_.grid.solved()) {
      writePart(part, codes, childBudget(budget), total.value_or(0), node, k);
    } else {
      std::uint64_t ignored = 0;
      std::int32_t depth = 0;
      // The look-ahead subtree is written straight into this tree; its count and depth are not
      // needed here.
      writer_.setBranch(node, k, part.answer, greedy_.write(codes, writer_, ignored, depth));
    }
  }
  return node;
}

std::optional<Total> StrategyWriter::totalOf(
    const Part& part, const std::vector<std::pair<std::uint32_t, Total>>& solved,
    Budget budgetAfter) const {
  // A part of one or two codes totals its size bound, with no search.
  if (part.size <= 2) return shared_.bounds.forSet(part.size, budgetAfter);
  for (const auto& [begin, total] : solved) {
    if (begin == part.begin) return total;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> StrategyWriter::writeBestMixed(
    std::span<const ShortIndex> all, Budget budget,
    const std::vector<RootSearch::SolvedParts>& solved, std::uint64_t beat) {
  std::optional<std::pair<std::uint64_t, std::size_t>> mixed;
  for (std::size_t i = 0; i < solved.size(); ++i) {
    const std::optional<std::uint64_t> total = mixedTotal(all, budget, solved[i]);
    // Strict comparisons keep the earliest candidate among equal totals; candidates not strictly
    // below `beat` are dropped.
    if (total && *total < beat && (!mixed || *total < mixed->first)) mixed.emplace(*total, i);
  }
  if (!mixed) return std::nullopt;
  writeMixed(all, budget, solved[mixed->second].guess, solved[mixed->second].totals);
  return mixed->first;
}

std::optional<std::uint64_t> StrategyWriter::mixedTotal(std::span<const ShortIndex> all,
                                                        Budget budget,
                                                        const RootSearch::SolvedParts& solved) {
  const AnswerGrid& grid = shared_.grid;
  std::vector<ShortIndex> buffer;
  const Split split = splitByAnswer(grid, all, solved.guess, buffer);
  // Starts with one guess per code for the first guess; known part totals are added to it.
  std::uint64_t total = all.size();
  for (std::size_t k = 0; k < split.count; ++k) {
    const Part& part = split.parts[k];
    if (part.answer == grid.solved()) continue;
    if (const std::optional<Total> known = totalOf(part, solved.totals, childBudget(budget))) {
      total += *known;
      continue;
    }
    // The look-ahead subtree goes to a scratch tree only to be measured.
    TreeWriter scratch;
    std::int32_t depth = 0;
    greedy_.write(std::span<const ShortIndex>(buffer.data() + part.begin, part.size), scratch,
                  total, depth);
    // The +1 counts this node's own guess: with budget 5, a subtree of depth 5 would need 6
    // guesses, so the guess is rejected.
    if (budget != unlimitedBudget && depth + 1 > budget) return std::nullopt;
  }
  return total;
}

Total StrategyWriter::writePart(const Part& part, std::span<const ShortIndex> codes,
                                Budget budgetAfter, Total limit, std::uint32_t node,
                                std::size_t k) {
  // A branch of all pegs exact ends here and adds nothing beyond this node's guess.
  if (part.answer == shared_.grid.solved()) {
    writer_.setBranch(node, k, part.answer, DecisionTree::solved);
    return 0;
  }
  const SetResult r = searcher_.solve(codes, budgetAfter, limit);
  // The limit is taken from a proven optimum, so a result that is not exact means that optimum
  // could not be reached again.
  if (!r.exact) throw std::logic_error("a part of an optimal tree could not be solved again");
  writer_.setBranch(node, k, part.answer, writeOptimal(codes, budgetAfter, r.guess, r.total));
  return r.total;
}

}  // namespace codebreaker::solver
