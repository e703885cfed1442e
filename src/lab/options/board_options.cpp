/*
 * Turns --board and --no-repeats into a checked board, starting from the engine's 4x8 board. It
 * also words the reasons the engine or the strategies refuse a board. BoardOptions::board parses
 * the board, sets repeats from the flag and refuses boards that can have no code. The free
 * functions let commands choose solve's default guesser and check a board against each player's
 * limits.
 */
#include "lab/options/board_options.hpp"

#include <string_view>

#include "lab/batch/strategy_trees.hpp"
#include "lab/cli/values.hpp"
#include "lab/text/code_text.hpp"

namespace codebreaker::lab {

BoardOptions::BoardOptions(CommandWords& words)
    : board_(words.option("--board", "PxC", std::string(boardAccepts),
                          "Pegs x colours, 1 to 6 x 2 to 10 (default 4x8)")),
      noRepeats_(words.flag("--no-repeats", "No colour twice in a code")) {}

Parsed<solver::Board> BoardOptions::board() const {
  // Starting from the engine's board means --no-repeats alone gives 4x8 without repeats.
  Parsed<solver::Board> board{solver::engineBoard, {}};
  if (board_.present()) board = parseBoard(board_.name(), board_.value());
  if (!board.value) return board;
  // The flag overrides whatever repeat setting parseBoard produced.
  board.value->repeats = !noRepeats_;
  // The problem is prefixed with --no-repeats, since only that flag makes a board codeless.
  if (const auto problem = repeatsProblem(*board.value)) {
    return {std::nullopt, "--no-repeats: " + *problem};
  }
  return board;
}

std::string_view defaultSolveStrategy(const solver::Board& board) {
  return board == solver::engineBoard ? "engine" : "entropy";
}

std::optional<std::string> engineBoardProblem(const solver::Board& board) {
  if (board == solver::engineBoard) return std::nullopt;
  return "engine plays only the 4x8 board with repeats";
}

std::optional<std::string> repeatsProblem(const solver::Board& board) {
  // Equal counts pass: 4 pegs and 4 colours without repeats still leave 4! = 24 codes.
  if (board.repeats || board.colours >= board.pegs) return std::nullopt;
  return boardName(board) + " has fewer colours than pegs, so every code would repeat one";
}

namespace {

// "4x6 has 1296 codes; the strategies play boards of at most 1000", or nothing within the limit.
std::optional<std::string> beyond(const solver::Board& board, std::size_t limit,
                                  std::string_view players) {
  if (board.codeCount() <= limit) return std::nullopt;
  return boardWords(board) + " has " + std::to_string(board.codeCount()) + " codes; " +
         std::string(players) + " boards of at most " + std::to_string(limit);
}

}  // namespace

std::optional<std::string> strategyBoardProblem(const solver::Board& board) {
  // Every strategy, optimal included, shares one code-count limit.
  return beyond(board, solver::strategyCodeLimit, "the strategies play");
}

}  // namespace codebreaker::lab
