/*
 * Builds the two tables behind SizeBounds, one for a fitting first guess and one for an outside
 * one: the least total by set size, and how many codes fit within each budget. Both come from
 * placing codes one by one at the shallowest depth that still has room.
 */
#include "solver/optimal/lower_bound.hpp"

#include <algorithm>

namespace codebreaker::solver {

// Clamped to 1 so that room() never drops to zero past depth 1, which would leave the fill's while
// loop spinning.
SizeBounds::SizeBounds(std::size_t maxSetSize, std::int32_t answerKinds)
    : branching_(std::max(1, answerKinds - 1)),
      fitting_(fill(maxSetSize, 1)),
      outside_(fill(maxSetSize, 0)) {}

SizeBounds::Fill SizeBounds::fill(std::size_t maxSetSize, std::size_t top) const {
  const auto k = static_cast<std::size_t>(branching_);
  // Room at each depth: `top` codes at depth 1, then k^(depth - 1), capped well above any set.
  const std::size_t cap = SIZE_MAX / 64;
  auto room = [&](std::size_t depth) {
    if (depth == 1) return top;
    std::size_t r = 1;
    for (std::size_t d = 1; d < depth && r < cap; ++d) r *= k;
    return std::min(r, cap);
  };

  Fill result;
  result.totals.assign(maxSetSize + 1, 0);
  std::size_t depth = 1;
  std::size_t left = room(1);
  // With top = 1 and k = 3, size 1 sits at depth 1 (total 1), sizes 2 to 4 at depth 2 (totals 3,
  // 5, 7), size 5 at depth 3 (total 10).
  for (std::size_t size = 1; size <= maxSetSize; ++size) {
    while (left == 0) left = room(++depth);
    --left;
    const std::uint64_t previous = result.totals[size - 1];
    result.totals[size] = cappedTotal(previous + depth);
  }
  std::size_t placed = 0;
  for (std::size_t budget = 1; budget < result.capacityByBudget.size(); ++budget) {
    // The capacity for a budget is the room of depths 1 to budget summed, capped like room itself.
    placed = std::min(cap, placed + room(budget));
    result.capacityByBudget[budget] = placed;
  }
  return result;
}

}  // namespace codebreaker::solver
