// Reading the web app's requests: what each field takes, and every refusal in one line of the
// console's words.
#include "lab/web/requests.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/web/tool_shelf.hpp"

namespace codebreaker::lab {
namespace {

TEST(Requests, RefuseEachBadFieldInTheConsolesWords) {
  // Each case pairs a request body with the one-line error decodePlay must give for it.
  struct Case {
    std::string body;
    std::string error;
  };
  // Non-string values are quoted as their JSON text, as with board 46 or seed 1.5. An overlong
  // guess is quoted only through its first 40 characters followed by "...".
  const std::vector<Case> play = {
      {"", "the request is not JSON"},
      {"[1,2]", "the request is not a JSON object"},
      {R"({"seed":1,"hints":true})",
       "unknown field \"hints\"; the fields are board, repeats, seed, guesses or quit"},
      {R"({"board":"4x11"})",
       "board: expected PxC with 1 to 6 pegs and 2 to 10 colours, e.g. 4x6, got \"4x11\""},
      {R"({"board":46})",
       "board: expected PxC with 1 to 6 pegs and 2 to 10 colours, e.g. 4x6, got \"46\""},
      {R"({"board":"5x4","repeats":false})",
       "repeats: 5x4 has fewer colours than pegs, so every code would repeat one"},
      {R"({"repeats":"no"})", "repeats: expected true or false, got \"no\""},
      {R"({"seed":-1})", "seed: expected a whole number from 0 to 4294967295, got \"-1\""},
      {R"({"seed":4294967296})",
       "seed: expected a whole number from 0 to 4294967295, got \"4294967296\""},
      {R"({"seed":1.5})", "seed: expected a whole number from 0 to 4294967295, got \"1.5\""},
      {R"({"guesses":"1234"})", "guesses: expected a list of at most 100 strings, got \"1234\""},
      {R"({"guesses":[1234]})", "guesses: expected a list of at most 100 strings, got \"1234\""},
      {R"({"guesses":[")" + std::string(65, '1') + R"("]})",
       "guesses: \"1111111111111111111111111111111111111111\"... is longer than 64 characters"},
      {R"({"quit":1})", "quit: expected true or false, got \"1\""},
  };
  for (const Case& c : play) {
    SCOPED_TRACE(c.body);
    const auto request = decodePlay(c.body);
    // A refused request must carry no value at all, not a partial one.
    EXPECT_FALSE(request.value.has_value());
    EXPECT_EQ(request.error, c.error);
  }
  // Builds a list of 101 answers "1 0", one over the limit; only the first entry lacks its leading
  // comma.
  std::string hundredOne = R"({"answers":[)";
  for (int k = 0; k <= 100; ++k) hundredOne += std::string(k == 0 ? "" : ",") + "\"1 0\"";
  // The refused list is quoted as its JSON text with its quotes escaped, cut short and ended with
  // "...".
  EXPECT_EQ(decodeSolve(hundredOne + "]}").error,
            "answers: expected a list of at most 100 strings, got \"[\\\"1 0\\\",\\\"1 0\\\","
            "\\\"1 0\\\",\\\"1 0\\\",\\\"1 0\\\",\\\"1 0\\\",\\\"1 \"...");
  EXPECT_EQ(decodeTree(R"({"strategy":"random"})").error,
            "strategy: expected worst, size, parts, entropy or optimal, got \"random\"");
  EXPECT_EQ(decodeTree(R"({"maxGuesses":21})").error,
            "maxGuesses: expected a whole number from 1 to 20, got \"21\"");
  // decodeShow reads query fields as name–value pairs, not a JSON body, so it can see a name given
  // twice.
  EXPECT_EQ(decodeShow({{"second", "1"}, {"code", "1234"}}).error, "give second or code, not both");
  EXPECT_EQ(decodeShow({}).error, "missing second or code");
  EXPECT_EQ(decodeShow({{"second", "1"}, {"seed", "2"}}).error,
            "seed goes with code; a second is its own seed");
  EXPECT_EQ(decodeShow({{"seed", "1"}, {"seed", "2"}}).error, "the field \"seed\" is given twice");
  // A name as typed in the query, shown safely on one line.
  EXPECT_EQ(decodeShow({{"a\nb", "1"}, {"a\nb", "2"}}).error, "the field \"a\\nb\" is given twice");
}

TEST(Requests, ReadEveryFieldAndDefaultWhatIsLeftOut) {
  const auto play =
      decodePlay(R"({"board":"5x6","repeats":false,"seed":7,"guesses":["12345"],"quit":true})");
  // On failure, the error is streamed so a wrong refusal shows its own words.
  ASSERT_TRUE(play.value) << play.error;
  EXPECT_EQ(play.value->board, (solver::Board{5, 6, false}));
  EXPECT_EQ(play.value->seed, 7U);
  EXPECT_EQ(play.value->guesses, std::vector<std::string>{"12345"});
  EXPECT_TRUE(play.value->quit);

  // A null strategy reads as left out. A missing board defaults to the engine board, and a missing
  // seed stays unset.
  const auto solve = decodeSolve(R"({"answers":["1 0"],"strategy":null})");
  ASSERT_TRUE(solve.value) << solve.error;
  EXPECT_EQ(solve.value->board, solver::engineBoard);
  EXPECT_FALSE(solve.value->strategy.has_value());
  EXPECT_FALSE(solve.value->seed.has_value());

  const auto compare = decodeCompare(R"({"board":"3x4","code":"123"})");
  ASSERT_TRUE(compare.value) << compare.error;
  // decodeCompare gives a seed of 1 when none is sent.
  EXPECT_EQ(compare.value->seed, 1U);
  EXPECT_EQ(compare.value->code, "123");

  // decodeTree also reads query fields, where "false" and "6" arrive as text and are read as a
  // bool and a number.
  const auto tree = decodeTree(QueryFields{
      {"board", "4x6"}, {"repeats", "false"}, {"strategy", "optimal"}, {"maxGuesses", "6"}});
  ASSERT_TRUE(tree.value) << tree.error;
  EXPECT_EQ(tree.value->board, (solver::Board{4, 6, false}));
  EXPECT_EQ(tree.value->strategy, solver::Strategy::optimal);
  EXPECT_EQ(tree.value->maxGuesses, 6);

  const auto show = decodeShow({{"second", "2027-01-01"}});
  ASSERT_TRUE(show.value) << show.error;
  // A date with no time is read as Unix seconds at UTC midnight of that day.
  EXPECT_EQ(show.value->second, 1798761600);
}

TEST(ToolShelf, KeepsABoundedNumberOfSetsOfTheBoardsUsedLast) {
  // From the steps below, at most two boards keep idle sets, with one set per board.
  ToolShelf shelf(2, 1);
  const solver::Board boards[] = {{2, 3, true}, {2, 4, true}, {3, 3, true}};
  {
    auto first = shelf.take(boards[0]);
    // The first handle is still held, so a second take of the same board must build a new set.
    auto second = shelf.take(boards[0]);  // the shelf is empty: built
    EXPECT_NE(first.get(), second.get());
  }
  // Both handles went back at the end of the scope, but only one set per board is kept idle.
  EXPECT_EQ(shelf.idle(), 1U);  // one set a board is kept
  {
    auto again = shelf.take(boards[0]);  // off the shelf, not built again
    EXPECT_EQ(shelf.idle(), 0U);
  }
  (void)shelf.take(boards[1]);
  (void)shelf.take(boards[2]);  // the third board pushes the one used longest ago off
  EXPECT_EQ(shelf.idle(), 2U);
  {
    auto again = shelf.take(boards[0]);  // built again
    // While the rebuilt set is held, the idle sets are those of boards 1 and 2.
    EXPECT_EQ(shelf.idle(), 2U);
  }
}

}  // namespace
}  // namespace codebreaker::lab
