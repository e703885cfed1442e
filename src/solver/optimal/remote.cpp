#include "solver/optimal/remote.hpp"

namespace codebreaker::solver {

SetResult SlotSolver::solve(std::span<const ShortIndex> set, Budget budget, Total limit) {
  SetAnswer answer;
  if (set.size() < handed_) {
    // A Searcher of this process counts its nodes toward the run's limit itself.
    if (!local_) local_.emplace(shared_);
    answer = solveWithin(*local_, set, budget, limit, nodeBudget_);
  } else {
    answer = exchange_({{set.begin(), set.end()}, budget, limit, nodeBudget_});
    if (shared_.cache != nullptr && !answer.entries.empty()) {
      shared_.cache->restore(answer.entries, shared_.grid.size());
    }
    shared_.stop.count(answer.nodes);
  }
  nodes_ += answer.nodes;
  budgetSpent_ = answer.budgetSpent;
  return answer.result;
}

}  // namespace codebreaker::solver
