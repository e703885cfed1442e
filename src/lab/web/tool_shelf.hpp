// The strategies' tools (a board's codes and a chooser over them), kept between requests: a
// request takes a set of its board's tools off the shelf and puts it back when it is done, so
// that a game's steps do not build them again. The shelf holds a bounded number of idle sets,
// of a bounded number of boards: its memory does not grow with the number of visitors.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "solver/strategies/strategy_play.hpp"

namespace codebreaker::lab {

class ToolShelf {
 public:
  // Keeps at most `perBoard` idle sets of each of at most `boards` boards, the boards used
  // last.
  ToolShelf(std::size_t boards, std::size_t perBoard) : boards_(boards), perBoard_(perBoard) {}

  // A set of `board`'s tools for one request: off the shelf, or built; it returns to the shelf
  // when the last copy of the pointer goes. The shelf must outlive it.
  [[nodiscard]] std::shared_ptr<solver::StrategyTools> take(const solver::Board& board);

  // Idle sets on the shelf, for tests.
  [[nodiscard]] std::size_t idle();

 private:
  struct Row {
    solver::Board board;
    std::vector<std::unique_ptr<solver::StrategyTools>> idle;
  };
  void giveBack(std::unique_ptr<solver::StrategyTools> tools);

  std::mutex mutex_;
  std::list<Row> rows_;  // the board used last first
  std::size_t boards_;
  std::size_t perBoard_;
};

}  // namespace codebreaker::lab
