/*
 * Builds a board's tables and one Searcher per slot, then solves handed-over sets in a given slot
 * through solveWithin, adding the optimal tree's entries when the answer is exact and within the
 * limit.
 */
#include "solver/optimal/set_service.hpp"

#include "solver/optimal/search_threads.hpp"

namespace codebreaker::solver {

SetService::SetService(const Board& board, const OptimalOptions& options)
    : codes_(board),
      tables_(codes_, options, threadCount(options.jobs)),
      shared_(tables_.shared(stop_, options.settings)) {
  const unsigned threads = threadCount(options.jobs);
  for (unsigned k = 0; k < threads; ++k) searchers_.push_back(std::make_unique<Searcher>(shared_));
}

SetService::~SetService() = default;

SetAnswer solveWithin(Searcher& searcher, std::span<const ShortIndex> set, Budget budget,
                      Total limit, std::uint64_t nodeBudget) {
  // Nodes are taken as a difference because the searcher's count runs on across every set it
  // solves.
  const std::uint64_t before = searcher.nodes();
  searcher.limitNodes(nodeBudget);
  SetAnswer answer;
  answer.result = searcher.solve(set, budget, limit);
  answer.budgetSpent = searcher.budgetSpent();
  answer.nodes = searcher.nodes() - before;
  // Resetting to 0 keeps this set's node budget from limiting whatever the searcher solves next.
  searcher.limitNodes(0);
  return answer;
}

SetAnswer SetService::solve(unsigned slot, const SetTask& task) {
  // at() throws on a slot number past the last Searcher.
  Searcher& searcher = *searchers_.at(slot);
  SetAnswer answer = solveWithin(searcher, task.set, task.budget, task.limit, task.nodeBudget);
  // Entries go back only for an exact answer within the limit with no stop, the case in which
  // solve reports the optimal total rather than a bound.
  if (answer.result.exact && answer.result.total <= task.limit && !stop_.stopped()) {
    answer.entries = searcher.solvedEntries(task.set, task.budget);
  }
  return answer;
}

}  // namespace codebreaker::solver
