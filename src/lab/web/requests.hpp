// What a request to the web app asks for, read from its JSON body or its query: the one place
// that decodes a request. Each refusal is one line in the console's words, the field named as
// the console names its option ("board: expected PxC ...").
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/text/parsed.hpp"
#include "solver/board/board.hpp"
#include "solver/strategies/strategy.hpp"

namespace codebreaker::lab {

// The most guesses or answers a request may carry: far more than any game of the boards takes.
inline constexpr std::size_t mostMoves = 100;
// The longest guess or answer text a request may carry, as the console reads a line.
inline constexpr std::size_t longestMove = 64;

// A person's game against a hidden code: the board, the seed that hides it (none: the server
// draws one from the clock), the guesses so far as typed, and whether the person gives up.
struct PlayRequest {
  solver::Board board = solver::engineBoard;
  std::optional<unsigned> seed;
  std::vector<std::string> guesses;
  bool quit = false;
};

// A strategy cracking a code the person holds: the answers so far as typed, one per guess.
struct SolveRequest {
  solver::Board board = solver::engineBoard;
  std::optional<std::string> strategy;  // none: the engine on its board, entropy elsewhere
  std::optional<unsigned> seed;
  std::vector<std::string> answers;
};

// The strategies side by side on every code of a board, or on one code.
struct CompareRequest {
  solver::Board board = solver::engineBoard;
  unsigned seed = 1;
  std::optional<std::string> code;  // as typed
};

// A strategy's decision tree.
struct TreeRequest {
  solver::Board board = solver::engineBoard;
  solver::Strategy strategy = solver::Strategy::entropy;
  std::int32_t maxGuesses = 0;  // 0: none
};

// A game of the engine to show: of a second, or against a code with the draws of a seed.
struct ShowRequest {
  std::optional<std::int64_t> second;
  std::optional<std::string> code;
  std::optional<unsigned> seed;  // with a code; none: the current second
};

// The fields of a query string ("?second=1"), as the HTTP library splits them.
using QueryFields = std::multimap<std::string, std::string>;

Parsed<PlayRequest> decodePlay(std::string_view body);
Parsed<SolveRequest> decodeSolve(std::string_view body);
Parsed<CompareRequest> decodeCompare(std::string_view body);
Parsed<TreeRequest> decodeTree(std::string_view body);
Parsed<TreeRequest> decodeTree(const QueryFields& query);
Parsed<ShowRequest> decodeShow(const QueryFields& query);

}  // namespace codebreaker::lab
