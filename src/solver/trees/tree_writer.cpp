/*
 * Splits a set of codes by the answers a guess gets, using a counting sort, and appends nodes to a
 * DecisionTree whose branches sit in one shared array. Each node owns a contiguous range of that
 * array, reserved when the node is added.
 */
#include "solver/trees/tree_writer.hpp"

#include <utility>

namespace codebreaker::solver {

Split splitByAnswer(const AnswerGrid& grid, std::span<const ShortIndex> set, ShortIndex guess,
                    std::vector<ShortIndex>& buffer) {
  const AnswerSlot* row = grid.row(guess);
  std::array<std::uint32_t, maxAnswerSlots> counts{};
  for (const ShortIndex c : set) ++counts[row[c]];
  Split split;
  std::array<std::uint32_t, maxAnswerSlots> next{};
  std::uint32_t offset = 0;
  // Running offsets give each answer its start. For example, answers 2, 0, 2 give counts 1, 0, 2
  // and starts 0, 1, 1, so the parts are answer 0 at 0 size 1 and answer 2 at 1 size 2.
  for (std::size_t s = 0; s < grid.slotCount(); ++s) {
    next[s] = offset;
    if (counts[s] != 0) {
      split.parts[split.count++] = {static_cast<AnswerSlot>(s), offset, counts[s]};
    }
    offset += counts[s];
  }
  buffer.resize(set.size());
  // Placing codes in the order of set keeps each group in that order.
  for (const ShortIndex c : set) buffer[next[row[c]]++] = c;
  return split;
}

std::uint32_t TreeWriter::addNode(ShortIndex guess, std::size_t branchCount) {
  const auto index = static_cast<std::uint32_t>(tree_.nodes.size());
  const auto first = static_cast<std::uint32_t>(tree_.branches.size());
  tree_.nodes.push_back({guess, first, static_cast<std::uint32_t>(branchCount)});
  // Reserving the range now keeps firstBranch valid while children are appended after it.
  tree_.branches.resize(tree_.branches.size() + branchCount);
  return index;
}

void TreeWriter::setBranch(std::uint32_t node, std::size_t k, AnswerSlot answer,
                           std::uint32_t next) {
  tree_.branches[tree_.nodes[node].firstBranch + k] = {answer, next};
}

// The writer is left holding an empty tree.
DecisionTree TreeWriter::take() { return std::exchange(tree_, DecisionTree{}); }

}  // namespace codebreaker::solver
