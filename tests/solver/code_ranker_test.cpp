/*
 * Checks that CodeRanker gives each code of a board the same index Codes lists it at, on boards of
 * one to six pegs, with and without repeated colours; a failure names the board and the code.
 */
#include "solver/symmetry/code_ranker.hpp"

#include <gtest/gtest.h>

#include "solver_test_support.hpp"

namespace codebreaker::solver {
namespace {

TEST(CodeRankerTest, RanksEveryCodeAtItsIndex) {
  const Board boards[] = {{1, 10, true}, {4, 6, true}, {3, 10, false}, {5, 5, false},
                          {6, 7, false}, {6, 3, true}, {1, 2, false}};
  for (const Board& board : boards) {
    const Codes codes(board);
    const CodeRanker ranker(board);
    for (std::uint32_t index = 0; index < codes.size(); ++index) {
      ASSERT_EQ(ranker.indexOf(codes.at(index)), index)
          << test_support::nameOf(board) << " " << test_support::digitsOf(codes, index);
    }
  }
}

}  // namespace
}  // namespace codebreaker::solver
