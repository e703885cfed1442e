/*
 * Tests the game in which the player guesses a code hidden by the session. The hidden code must
 * match the secret that the seeded game draws, and the draw is rebuilt peg by peg from the same
 * random sequence. Whole transcripts are fed in through `converseOn`, and the tests check the hint
 * lines, the refused inputs that do not use up a guess number, and how the code is revealed on
 * quit or at the end of input. A board of ten colours without repeats checks that 0 is shown as
 * the tenth colour.
 */
#include "lab/sessions/guess_session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/glibc_rand.hpp"
#include "lab/sessions/session_support.hpp"
#include "lab/sessions/typed_answers.hpp"
#include "lab/text/code_text.hpp"
#include "play/driver.hpp"

namespace codebreaker::lab {
namespace {

using testing::converseOn;
using testing::replyTo;

// The hidden code is the one the game of the same seed draws.
TEST(Guess, HidesTheCodeOfTheGameWithTheSameSeed) {
  // Seed 0 and a seed near the top of the unsigned range are both included. The game is played
  // only for the secret it draws; its trace is never read.
  for (const unsigned seed : {0U, 1U, 1700000000U}) {
    auto state = std::make_unique<GameState>();
    TraceWriter silent(nullptr);
    playSeededGame(*state, seed, silent);
    EXPECT_EQ(GuessSession(solver::engineBoard, seed, false).secret(),
              solver::pegsOf(state->secret))
        << seed;
  }
}

TEST(Guess, ASessionWithHintsReadsLikeThis) {
  // With hints on, each scored guess is followed by the count of codes that fit. Below, "1 2 3 4"
  // against 8 7 2 4 scores R=1 B=1: the 4 is exact and the 2 is colour-only. It is also flagged
  // because 1 1 2 2 would have scored it differently. Typing 1 1 2 2 a second time is flagged too,
  // since it would score itself R=4, and it leaves the count at 172. The refused "12" does not
  // move the guess number past 2.
  GuessSession session(solver::engineBoard, 1, true);  // the code is 8 7 2 4
  const auto transcript = converseOn(session, "1122\n12\n1 2 3 4\n1122\n8724\n");
  EXPECT_EQ(transcript.status, 0);
  EXPECT_EQ(transcript.text,
            "A code of four colours from 1 to 8 is hidden (repeats allowed), seed 1.\n"
            "Type a guess such as 1234; each gets R=exact hits  B=colour-only hits. Words: help, "
            "quit.\n"
            "guess 1? R=1  B=0\n"
            "  codes that fit every answer: 864 of 4096\n"
            "guess 2? \"12\" is not four colours: type four colours from 1 to 8, e.g. 1234\n"
            "guess 2? R=1  B=1\n"
            "  this guess could not have been the code: guess 1, 1 1 2 2, got R=1  B=0\n"
            "  codes that fit every answer: 172 of 4096\n"
            "guess 3? R=1  B=0\n"
            "  this guess could not have been the code: guess 1, 1 1 2 2, got R=1  B=0\n"
            "  codes that fit every answer: 172 of 4096\n"
            "guess 4? R=4  B=0\n"
            "found in 4 guesses\n");
}

TEST(Guess, QuitOrTheEndOfInputRevealsTheCode) {
  // Both ways of stopping reveal the code with exitStopped. Without hints, no "codes that fit"
  // line ever appears.
  const struct {
    std::string input;
    std::string last;
  } cases[] = {{"quit\n", "the code was 8 7 2 4\n"},
               {"5566\n", "\ninput ended before the code was found; it was 8 7 2 4\n"}};
  for (const auto& c : cases) {
    GuessSession session(solver::engineBoard, 1, false);
    const auto transcript = converseOn(session, c.input);
    EXPECT_EQ(transcript.status, exitStopped);
    EXPECT_TRUE(transcript.text.ends_with(c.last)) << transcript.text;
    EXPECT_EQ(transcript.text.find("codes that fit"), std::string::npos);
  }
  // Guessing the code at once gives the singular "1 guess".
  GuessSession first(solver::engineBoard, 1, false);
  EXPECT_EQ(replyTo(first, "8 7 2 4"), "R=4  B=0\nfound in 1 guess\n");
}

// On any board the code is drawn peg by peg, one draw of the seed's sequence modulo the
// colours each; without repeats, a colour already placed is drawn again.
TEST(Guess, DrawsTheCodeOfAnyBoardPegByPeg) {
  // 4294967295 checks the largest unsigned seed.
  for (const unsigned seed : {1U, 42U, 4294967295U}) {
    GlibcRandDraws draws;
    draws.seed(seed);
    // Every board starts again from the first of these 40 draws, because `next` is reset for each
    // board.
    std::vector<int> drawn(40);
    for (int& draw : drawn) draw = draws.next();
    const solver::Board boards[] = {
        {4, 8, true}, {5, 6, true}, {4, 10, false}, {6, 6, false}, {1, 2, true}};
    for (const solver::Board& board : boards) {
      solver::Pegs expected{};
      std::size_t next = 0;
      // A peg's colour is draw % colours + 1, so on 8 colours a draw of 13 gives 13 % 8 + 1 = 6.
      // Without repeats, a colour already among the pegs placed so far throws that draw away and
      // takes the next one.
      for (std::size_t peg = 0; peg < static_cast<std::size_t>(board.pegs); ++peg) {
        std::uint8_t colour = 0;
        do {
          colour = static_cast<std::uint8_t>(drawn[next++] % board.colours + 1);
        } while (!board.repeats &&
                 std::find(expected.begin(), expected.begin() + static_cast<long>(peg), colour) !=
                     expected.begin() + static_cast<long>(peg));
        expected[peg] = colour;
      }
      EXPECT_EQ(hiddenCode(board, seed), expected)
          << seed << " " << board.pegs << "x" << board.colours;
    }
  }
}

// The tenth colour is typed and shown as 0; a code of another board says so in its words.
TEST(Guess, ASessionOnABoardOfTenColoursWithoutRepeats) {
  // Without repeats there are 10·9·8·7 = 5040 codes, which is the " of 5040" looked for below.
  const solver::Board board{4, 10, false};
  GuessSession session(board, 7, true);
  // The secret is read from the session and typed in its compact form, so the last input always
  // finds the code.
  const std::string code = compactCode(std::span(session.secret().data(), 4));
  // "1123" is refused for repeating a colour and "12345" for its length; neither counts as a
  // guess. "1 2 3 0" is guess 1, with 0 typed for the tenth colour, and "help" prints the
  // instructions. The code is then found as guess 2.
  const auto transcript = converseOn(session, "1123\n12345\n1 2 3 0\nhelp\n" + code + "\n");
  EXPECT_EQ(transcript.status, 0);
  EXPECT_TRUE(transcript.text.starts_with(
      "A code of four colours from 1 to 9 and 0 is hidden (no colour twice), seed 7.\n"
      "Type a guess such as 1234; each gets R=exact hits  B=colour-only hits. Words: help, "
      "quit.\n"
      "guess 1? \"1123\" holds colour 1 twice: on this board no colour stands twice\n"
      "guess 1? \"12345\" is not four colours: type four colours from 1 to 9 and 0, e.g. 1234\n"
      "guess 1? R="))
      << transcript.text;
  EXPECT_NE(transcript.text.find("  codes that fit every answer: "), std::string::npos);
  EXPECT_NE(transcript.text.find(" of 5040\n"), std::string::npos);
  EXPECT_NE(transcript.text.find("Type a guess of four colours from 1 to 9 and 0, as 1234 or "
                                 "1 2 3 4. Each guess is answered\n"),
            std::string::npos);
  EXPECT_TRUE(transcript.text.ends_with("R=4  B=0\nfound in 2 guesses\n")) << transcript.text;
}

}  // namespace
}  // namespace codebreaker::lab
