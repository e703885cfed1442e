/*
 * Turns boards, peg counts and grids of possible colours into the short texts the lab prints, and
 * reads a board name such as "4x6" back into a board. Colours become text through colourDigit, so
 * a tenth colour shows as 0. boardNamed only checks the shape of the name and leaves the ranges of
 * pegs and colours to Board::playable.
 */
#include "lab/text/code_text.hpp"

#include <array>
#include <charconv>
#include <numeric>

namespace codebreaker::lab {

std::string boardName(const solver::Board& board) {
  return std::to_string(board.pegs) + "x" + std::to_string(board.colours);
}

std::optional<solver::Board> boardNamed(std::string_view name) {
  // The first x or X splits the name: "4x6" gives pegs "4" and colours "6". A second x, as in
  // "4x6x", stays in the colours text, where from_chars stops before it, so the name is refused.
  const std::size_t x = name.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  // Plain decimals, as the lab writes them: no sign, no leading zero.
  const auto number = [](std::string_view digits, std::int32_t& value) {
    const char* const end = digits.data() + digits.size();
    // At most two digits keeps from_chars far from overflowing int32, and a first digit of 1 to 9
    // refuses an empty part, a sign and a leading zero such as "04".
    return !digits.empty() && digits.size() <= 2 && digits[0] >= '1' && digits[0] <= '9' &&
           std::from_chars(digits.data(), end, value).ptr == end;
  };
  solver::Board board;
  if (!number(name.substr(0, x), board.pegs) || !number(name.substr(x + 1), board.colours)) {
    return std::nullopt;
  }
  // The parse above only bounds each count to 1 to 99; playable() decides which pegs and colours a
  // board may have.
  if (!board.playable()) return std::nullopt;
  return board;
}

std::string boardWords(const solver::Board& board) {
  return boardName(board) + (board.repeats ? "" : " without repeats");
}

std::string pegsWord(std::int32_t pegs) {
  constexpr std::array<const char*, 7> words = {"no", "one", "two", "three", "four", "five", "six"};
  // Below zero or above six it falls back to digits: pegsWord(7) gives "7".
  if (pegs < 0 || pegs >= static_cast<std::int32_t>(words.size())) return std::to_string(pegs);
  return words[static_cast<std::size_t>(pegs)];
}

std::string codeWords(const solver::Board& board) {
  // Colour 10 is typed as 0, so a ten-colour board reads "from 1 to 9 and 0".
  const std::string last =
      board.colours < 10 ? std::to_string(board.colours) : std::string("9 and 0");
  return pegsWord(board.pegs) + (board.pegs == 1 ? " colour" : " colours") + " from 1 to " + last;
}

std::string repeatsWords(const solver::Board& board) {
  return board.repeats ? "repeats allowed" : "no colour twice";
}

std::vector<std::int32_t> exampleColours(const solver::Board& board) {
  std::vector<std::int32_t> colours(static_cast<std::size_t>(board.pegs));
  // Starts at colour 1, so 4 pegs give 1 2 3 4, no colour repeated.
  std::iota(colours.begin(), colours.end(), 1);
  return colours;
}

std::string exampleCode(const solver::Board& board) { return compactCode(exampleColours(board)); }

std::string possibleColours(const ColourGrid& grid, std::size_t position) {
  std::string colours;
  for (std::int32_t colour = 1; colour <= colourCount; ++colour) {
    // A nonzero cell means the colour is still possible at this position.
    if (grid[row(colour)][position] != 0) colours += colourDigit(colour);
  }
  return colours;
}

std::string possibleLine(const ColourGrid& grid) {
  std::string line = "possible:";
  for (std::size_t position = 0; position < codeLength; ++position) {
    const std::string colours = possibleColours(grid, position);
    // The "-" keeps one column per position even when a position has no colour left.
    line += ' ' + (colours.empty() ? "-" : colours);
  }
  return line;
}

}  // namespace codebreaker::lab
