/*
 * Lends each request a set of a board's strategy tools and takes it back. take looks, under the
 * mutex, for an idle set in the board's row, builds one otherwise, and hands it out in a shared
 * pointer whose deleter calls giveBack. giveBack moves that board's row to the front and keeps the
 * set while the row holds fewer than perBoard_.
 */
#include "lab/web/tool_shelf.hpp"

#include <algorithm>
#include <numeric>

namespace codebreaker::lab {

std::shared_ptr<solver::StrategyTools> ToolShelf::take(const solver::Board& board) {
  std::unique_ptr<solver::StrategyTools> tools;
  {
    const std::lock_guard lock(mutex_);
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [&board](const Row& r) { return r.board == board; });
    if (row != rows_.end() && !row->idle.empty()) {
      tools = std::move(row->idle.back());
      row->idle.pop_back();
    }
  }
  // Built after the lock is released, so other requests do not wait on the construction.
  if (!tools) tools = std::make_unique<solver::StrategyTools>(board);
  // The deleter captures this, so the shelf must outlive every pointer it hands out.
  return {tools.release(), [this](solver::StrategyTools* used) {
            giveBack(std::unique_ptr<solver::StrategyTools>(used));
          }};
}

void ToolShelf::giveBack(std::unique_ptr<solver::StrategyTools> tools) {
  const std::lock_guard lock(mutex_);
  const solver::Board& board = tools->codes.board();
  auto row =
      std::find_if(rows_.begin(), rows_.end(), [&board](const Row& r) { return r.board == board; });
  if (row == rows_.end()) {
    rows_.push_front(Row{board, {}});
    row = rows_.begin();
  } else {
    // splice moves the row to the front without copying its tools.
    rows_.splice(rows_.begin(), rows_, row);
  }
  // A full row drops the set: it is destroyed when tools goes out of scope.
  if (row->idle.size() < perBoard_) row->idle.push_back(std::move(tools));
  // The boards used longest ago go first; the tools taken from them come back to no row.
  while (rows_.size() > boards_) rows_.pop_back();
}

std::size_t ToolShelf::idle() {
  const std::lock_guard lock(mutex_);
  return std::accumulate(rows_.begin(), rows_.end(), std::size_t{0},
                         [](std::size_t sum, const Row& row) { return sum + row.idle.size(); });
}

}  // namespace codebreaker::lab
