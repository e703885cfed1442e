#include "solver/optimal/remote.hpp"

namespace codebreaker::solver {

SetResult SlotSolver::solve(std::span<const ShortIndex> set, Budget budget, Total limit) {
  SetTask task;
  task.set.assign(set.begin(), set.end());
  task.budget = budget;
  task.limit = limit;
  task.nodeBudget = nodeBudget_;
  const SetAnswer answer = exchange_(task);
  if (shared_.cache != nullptr && !answer.entries.empty()) {
    shared_.cache->restore(answer.entries, shared_.grid.size());
  }
  shared_.stop.count(answer.nodes);
  nodes_ += answer.nodes;
  budgetSpent_ = answer.budgetSpent;
  return answer.result;
}

}  // namespace codebreaker::solver
