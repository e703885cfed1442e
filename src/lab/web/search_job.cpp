/*
 * Runs the optimal strategy search on a thread of its own and hands its lines to the request's
 * thread. On the search thread, the progress callback replaces the latest progress line under the
 * mutex and wakes next(). When the search ends, run stores the tree or an error in result_, which
 * next() returns from then on, and finished() turns true. stop() only sets the flag that the
 * search reads through keeping.
 */
#include "lab/web/search_job.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "lab/report/tree_report.hpp"
#include "solver/board/codes.hpp"

namespace codebreaker::lab {

// board and limits are copied into the thread's lambda, so the search does not depend on the
// caller's objects.
SearchJob::SearchJob(const solver::Board& board, const SearchLimits& limits, SearchSlots::Slot slot)
    : slot_(std::move(slot)), thread_([this, board, limits] { run(board, limits); }) {}

SearchJob::~SearchJob() {
  stop();
  thread_.join();
}

void SearchJob::run(const solver::Board& board, const SearchLimits& limits) {
  const solver::Codes codes(board);
  const auto progress = [this](const solver::SearchProgress& p) {
    nlohmann::ordered_json line = {
        {"progress",
         {{"text", progressText(p)},
          {"lowerBound", p.lowerBound},
          {"upperBound", p.upperBound == UINT64_MAX ? nlohmann::ordered_json()
                                                    : nlohmann::ordered_json(p.upperBound)},
          {"done",
           p.total == 0 ? 0.0 : static_cast<double>(p.done) / static_cast<double>(p.total)}}}};
    std::string text = line.dump() + "\n";
    {
      const std::lock_guard lock(mutex_);
      progress_ = std::move(text);
      fresh_ = true;
    }
    moved_.notify_all();
  };
  SearchKeeping keeping;
  keeping.interrupt = &interrupt_;
  std::string last;
  std::string why;  // why the search could not run
  try {
    const StrategyTree found =
        strategyTree(codes, solver::Strategy::optimal, 1, limits, progress, keeping);
    std::string tree = formatJson(reportOf(found, codes, solver::Strategy::optimal));
    // Dropping the report's newline leaves the tree line ending in exactly one newline.
    if (!tree.empty() && tree.back() == '\n') tree.pop_back();
    last = "{\"tree\":" + tree + "}\n";
  } catch (const std::bad_alloc&) {
    why = "not enough memory to search the optimal strategy";
  } catch (const std::exception& failure) {
    // A search that cannot run (its table does not fit, say) ends its stream, not the server.
    why = std::string("the search failed: ") + failure.what();
  }
  if (!why.empty()) last = nlohmann::ordered_json{{"error", why}}.dump() + "\n";
  {
    const std::lock_guard lock(mutex_);
    result_ = std::move(last);
  }
  moved_.notify_all();
  // The slot is freed as soon as the search ends, not when the job is destroyed, so another search
  // may start while this stream sends its last line.
  slot_ = SearchSlots::Slot();
}

std::string SearchJob::next(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  // When the wait passes with nothing new, the latest progress is sent again; before the first
  // progress arrives, a placeholder line is sent instead.
  moved_.wait_for(lock, wait, [this] { return fresh_ || result_.has_value(); });
  if (result_) {
    sentResult_ = true;
    return *result_;
  }
  fresh_ = false;
  if (progress_.empty()) {
    return R"({"progress":{"text":"optimal: building the tables","lowerBound":0,)"
           R"("upperBound":null,"done":0}})"
           "\n";
  }
  return progress_;
}

}  // namespace codebreaker::lab
