#include "solver/optimal/remote.hpp"

namespace codebreaker::solver {

SetResult SlotSolver::solve(std::span<const ShortIndex> set, Budget budget, Total limit) {
  if (set.size() < handed_) {
    if (!local_) local_.emplace(shared_);
    const std::uint64_t before = local_->nodes();
    local_->limitNodes(nodeBudget_);
    const SetResult result = local_->solve(set, budget, limit);
    budgetSpent_ = local_->budgetSpent();
    nodes_ += local_->nodes() - before;
    return result;
  }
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
