// A long optimal search for a request that streams its progress: the search runs on a thread
// of its own while the request's thread sends a line of progress a few times a second, and
// stops it when the visitor goes away or the server stops.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "lab/batch/strategy_trees.hpp"
#include "lab/web/search_slots.hpp"
#include "solver/board/board.hpp"

namespace codebreaker::lab {

class SearchJob {
 public:
  // Starts the search of the optimal strategy of `board` within `limits`, holding `slot` until
  // it ends.
  SearchJob(const solver::Board& board, const SearchLimits& limits, SearchSlots::Slot slot);
  SearchJob(const SearchJob&) = delete;
  SearchJob& operator=(const SearchJob&) = delete;
  // Stops the search if it still runs, and waits for its thread.
  ~SearchJob();

  // The next line to send (with its newline): the latest progress, as
  // {"progress":{"text","lowerBound","upperBound","done"}}, once the search has moved or `wait`
  // has passed; or, once it has ended, {"tree": the tree's JSON as /api/tree gives it}. After
  // that line, finished() is true.
  [[nodiscard]] std::string next(std::chrono::milliseconds wait);
  [[nodiscard]] bool finished() const { return sentResult_; }

  // Stops the search soon (the visitor went away, or the server stops). Thread-safe.
  void stop() { interrupt_ = true; }

 private:
  void run(const solver::Board& board, const SearchLimits& limits);

  std::atomic<bool> interrupt_{false};
  std::mutex mutex_;
  std::condition_variable moved_;
  std::string progress_;               // the latest progress line
  std::optional<std::string> result_;  // the last line, once the search ended
  bool fresh_ = false;                 // progress_ not sent yet
  bool sentResult_ = false;
  SearchSlots::Slot slot_;
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace codebreaker::lab
