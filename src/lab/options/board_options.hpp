// --board PxC and --no-repeats, and which boards the strategies and the optimal search take.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lab/cli/command_words.hpp"
#include "lab/text/parsed.hpp"
#include "solver/board/board.hpp"
#include "solver/strategies/strategy.hpp"

namespace codebreaker::lab {

// --board PxC and --no-repeats: the board a strategy or a person plays on (default 4x8, the
// engine's, with repeats).
class BoardOptions {
 public:
  explicit BoardOptions(CommandWords& words);

  // The board, checked: without repeats it needs at least as many colours as pegs.
  [[nodiscard]] Parsed<solver::Board> board() const;
  // Whether the words name a board at all (--board or --no-repeats).
  [[nodiscard]] bool given() const { return board_.present() || noRepeats_; }

 private:
  const Given& board_;
  const bool& noRepeats_;
};

// Why `board` has no code at all, or nothing when it has: without repeats it needs at least as
// many colours as pegs. In words that follow the name of what gave the board.
std::optional<std::string> repeatsProblem(const solver::Board& board);

// The strategy that solve plays on `board` unless told otherwise: the engine on its own board,
// the entropy rule elsewhere.
std::string_view defaultSolveStrategy(const solver::Board& board);

// Why the engine cannot play `board`, or nothing when it can: it plays only its own board. In
// words that follow the name of what chose the engine.
std::optional<std::string> engineBoardProblem(const solver::Board& board);

// Why the strategies, the optimal search among them, cannot play `board`, or nothing when they
// can: at most solver::strategyCodeLimit codes.
std::optional<std::string> strategyBoardProblem(const solver::Board& board);

}  // namespace codebreaker::lab
