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

SetAnswer SetService::solve(unsigned slot, const SetTask& task) {
  Searcher& searcher = *searchers_.at(slot);
  const std::uint64_t before = searcher.nodes();
  searcher.limitNodes(task.nodeBudget);
  SetAnswer answer;
  answer.result = searcher.solve(task.set, task.budget, task.limit);
  answer.budgetSpent = searcher.budgetSpent();
  answer.nodes = searcher.nodes() - before;
  if (answer.result.exact && answer.result.total <= task.limit && !stop_.stopped()) {
    answer.entries = searcher.solvedEntries(task.set, task.budget);
  }
  searcher.limitNodes(0);
  return answer;
}

}  // namespace codebreaker::solver
