// show: the strikes of a game put down to the engine's steps, and the two views of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lab/show/html_page.hpp"
#include "lab/show/lessons.hpp"
#include "lab/show/shown_game.hpp"
#include "lab/show/terminal_view.hpp"
#include "play/driver.hpp"
#include "solver/board/codes.hpp"

namespace codebreaker::lab {
namespace {

// Every code of the engine's board.
std::vector<Code> everyCode() {
  // Builds the engine board's table of codes, then copies each code's colours into a fixed-size
  // Code. The copy relies on colours(i) having no more entries than a Code holds, since std::copy
  // writes into all[i] with no bound of its own.
  const solver::Codes codes(solver::engineBoard);
  // Sized up front so that index i of the result holds code i of the table, in the table's own
  // order.
  std::vector<Code> all(codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    std::copy(codes.colours(i).begin(), codes.colours(i).end(), all[i].begin());
  }
  return all;
}

// Counts matches that may overlap: after each hit the search resumes one character later, not
// after the whole part. For example, "aa" occurs twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The code of the sample trace, with the draws that give its probe (7, 6, 5, 7).
TEST(ShowTerminal, TheGameOf7876ReadsMoveByMove) {
  // The expected text is the whole uncoloured view. Each shown attempt gives its guess, score and
  // phase, the lessons of the cells it struck, and per position the colours still possible. Then
  // come the guess count and the per-phase totals. The deduced row is shown but not played, so 3
  // opening + 1 probe + 5 random = 9 guesses.
  EXPECT_EQ(terminalView(showCode({7, 8, 7, 6}, 7), false),
            R"(code 7876 with the draws of seed 7: hidden code 7 8 7 6

attempt 1   1 1 2 2   0 exact, 0 colour-only   opening
  - no exact hit: 1 is not at position 1 or 2, 2 not at 3 or 4
  - no hit at all: 1 and 2 are absent
  possible: 345678 345678 345678 345678

attempt 2   3 3 4 4   0 exact, 0 colour-only   opening
  - no exact hit: 3 is not at position 1 or 2, 4 not at 3 or 4
  - no hit at all: 3 and 4 are absent
  possible: 5678 5678 5678 5678

attempt 3   5 5 6 6   1 exact, 0 colour-only   opening
  - struck nothing
  possible: 5678 5678 5678 5678

attempt 4   deduced, not played: colours 7 and 8 hold 3 pegs
  - struck nothing
  possible: 5678 5678 5678 5678

attempt 4   7 6 5 7   1 exact, 2 colour-only   probe of 7 against 5 and 6
  - probe colour 7 brought 2 hits
  - pair resolved: of the 3 pegs of 7 and 8, 7 takes 2, leaving 1 for 8
  - struck nothing
  possible: 5678 5678 5678 5678

attempt 6   5 6 5 7   0 exact, 2 colour-only   random
  - no exact hit: 5 is not at position 1 or 3, 6 not at 2, 7 not at 4
  possible: 678 578 678 568

attempt 7   6 7 7 8   1 exact, 3 colour-only   random
  - struck nothing
  possible: 678 578 678 568

attempt 8   6 5 8 5   0 exact, 2 colour-only   random
  - no exact hit: 5 is not at position 2 or 4, 6 not at 1, 8 not at 3
  possible: 78 78 67 68

attempt 9   7 8 6 8   2 exact, 1 colour-only   random
  - struck nothing
  possible: 78 78 67 68

attempt 10  7 8 7 6   4 exact, 0 colour-only   random
  - struck nothing
  possible: 78 78 67 68

found in 9 guesses
guesses by phase: 3 opening, 1 probe, 5 random
)");
}

// Each striking step in a game where it strikes, with the exact words of its lesson.
TEST(ShowLessons, EachStepThatStrikesIsNamedWithWhatItStruck) {
  // Each case names a code and a seed, an index into game.attempts, and the full ordered list of
  // lessons expected at that entry. The whole list is compared, not just one member.
  const struct {
    Code code;
    unsigned seed;
    std::size_t entry;  // index among the shown attempts, the deduced group included
    std::vector<std::string> lessons;
  } cases[] = {
      {{1, 1, 4, 3}, 1, 3, {"deduced group scored 0: 7 and 8 are absent"}},
      {{1, 1, 3, 8},
       1,
       4,
       {"probe colour 8 brought 1 hit",
        "pair resolved: of the 1 peg of 7 and 8, 8 takes 1, so 7 is absent"}},
      {{1, 1, 3, 8}, 1, 5, {"probe colour 2 brought nothing: 2 is absent"}},
      {{1, 1, 4, 3}, 1, 7, {"composition known, the code holds 1, 1, 3 and 4: 2 is absent"}},
      {{1, 1, 3, 1},
       1,
       4,
       {"probe colour 8 brought nothing: 8 is absent",
        "pair resolved: of the 1 peg of 7 and 8, 8 takes 0, leaving 1 for 7"}},
      {{1, 2, 3, 4}, 3, 4, {"no exact hit: 1 is not at position 2 or 3, 2 not at 1 or 4"}},
      {{1, 2, 3, 4}, 3, 6, {"struck nothing"}},
  };
  for (const auto& c : cases) {
    const ShownGame game = showCode(c.code, c.seed);
    // Guards the index before it is read. A game with fewer entries then fails here, and the
    // ASSERT ends the test instead of reading past the vector.
    ASSERT_LT(c.entry, game.attempts.size());
    // The streamed last peg together with the entry index tells the failing case apart, since
    // codes repeat across cases.
    EXPECT_EQ(lessons(game.attempts[c.entry]), c.lessons) << c.code[3] << " " << c.entry;
  }
}

// Over many games: every cell the game struck is put down to exactly one step of one attempt,
// together they are the game's final grid, and each step struck only what its rule allows.
TEST(ShowLessons, TheStrikesOfEveryGameAddUpToItsFinalGrid) {
  // One GameState is reused by every check; each check replays its game into it before comparing.
  auto state = std::make_unique<GameState>();
  // The replay's trace writer, given no target, passed wherever playSeededGame would write its
  // trace.
  TraceWriter silent(nullptr);
  // Replays each shown game through the driver, then walks the shown attempts in order, clearing
  // every cell an attempt claims from a fresh all-possible grid. After each attempt, the running
  // grid must equal that attempt's possible field. After the last, it must equal the driver's own
  // grid.
  const auto check = [&](const ShownGame& game) {
    // A game chosen by second takes its secret from its seed, so no secret is passed. A game of a
    // given code passes its secret, and the ASSERT confirms both paths end on the same secret.
    playSeededGame(*state, game.seed, silent, game.second ? nullptr : &game.secret);
    ASSERT_EQ(state->secret, game.secret);
    ColourGrid grid = GameState::allPossible();
    for (const ShownAttempt& attempt : game.attempts) {
      for (std::int32_t colour = 1; colour <= colourCount; ++colour) {
        for (std::size_t p = 0; p < codeLength; ++p) {
          // struckBy holds 0 for a cell the attempt left alone, and otherwise the Rule that struck
          // it.
          if (attempt.struckBy[row(colour)][p] == 0) continue;
          // A cell already cleared means two steps claim it, so this enforces that each strike is
          // put down exactly once.
          ASSERT_EQ(grid[row(colour)][p], 1) << "struck twice";
          grid[row(colour)][p] = 0;
          // Whether the colour appears anywhere in the guess; the probe and no-hit rules may
          // strike only such colours.
          const bool inGuess = std::count(attempt.guess.begin(), attempt.guess.end(), colour) > 0;
          switch (static_cast<Rule>(attempt.struckBy[row(colour)][p])) {
            case Rule::deducedGroupZero:
              // A deduced-group strike comes only from the deduced row, and only for colours 7 and
              // up.
              EXPECT_TRUE(attempt.phase == Phase::deduced && colour >= 7);
              break;
            case Rule::probeEvaluation:
              // Probe strikes come only from attempts 4 to 8, and only for colours in that guess.
              EXPECT_TRUE(attempt.number >= 4 && attempt.number <= 8 && inGuess);
              break;
            case Rule::pairResolved:
              EXPECT_TRUE(attempt.number == 4 && attempt.phase == Phase::probe);
              // resolvedOther names the colour the pair resolution ruled on, so the struck colour
              // must be it.
              EXPECT_EQ(colour, attempt.resolvedOther);
              break;
            case Rule::noExactHit:
              // With zero exact hits, a colour is struck only at the position where the guess
              // placed it.
              EXPECT_TRUE(attempt.exact == 0 && attempt.guess[p] == colour);
              break;
            case Rule::compositionKnown:
              // Only colours whose count in the known composition is zero may be struck.
              EXPECT_EQ(attempt.composition[row(colour)], 0);
              break;
            case Rule::noHitAtAll:
              // A guess scoring no exact and no colour-only hits strikes only its own colours.
              EXPECT_TRUE(attempt.exact + attempt.colourOnly == 0 && inGuess);
              break;
          }
        }
      }
      // The shown grid of each attempt must equal the cumulative strikes so far, so the view never
      // shows a grid the strikes do not explain.
      ASSERT_EQ(attempt.possible, grid) << "attempt " << attempt.number;
    }
    EXPECT_EQ(grid, state->possibleGrid);
    const PhaseTotals totals = phaseTotals(game);
    // The three phase totals must add up to the game's guess count.
    EXPECT_EQ(game.outcome.guesses, totals.opening + totals.probe + totals.random);
  };
  const std::vector<Code> codes = everyCode();
  // Every third code of the board, each played with seed 1.
  for (std::size_t i = 0; i < codes.size(); i += 3) check(showCode(codes[i], 1));
  // 600 consecutive Unix seconds, each shown as its own game by showSecond.
  for (std::int64_t second = 1700000000; second < 1700000600; ++second) check(showSecond(second));
}

TEST(ShowTerminal, ColourIsEscapesOnlyWhenAskedFor) {
  const ShownGame game = showCode({7, 8, 7, 6}, 7);
  // Without colour, no escape byte appears anywhere in the view.
  EXPECT_EQ(terminalView(game, false).find('\x1b'), std::string::npos);
  // One coloured peg per guess colour and per colour of the hidden code.
  EXPECT_EQ(occurrences(terminalView(game, true), "\x1b[0m"), 4U * (9 + 1));
  // A coloured peg is its digit padded with spaces, placed between its colour sequence and the
  // reset.
  EXPECT_NE(terminalView(game, true).find("\x1b[1;38;5;16;48;5;175m 7 \x1b[0m"), std::string::npos);

  // Each case gives autoColour whether output is a terminal, a noColour value and a term value.
  // Colour is on only for a terminal whose noColour is null or empty and whose term is not "dumb".
  // A null term still gives colour.
  const struct {
    bool terminal;
    const char* noColour;
    const char* term;
    bool colour;
  } cases[] = {{true, nullptr, "xterm-256color", true},
               {true, "", "xterm", true},
               {true, "1", "xterm", false},
               {false, nullptr, "xterm", false},
               {true, nullptr, "dumb", false},
               {true, nullptr, nullptr, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(autoColour(c.terminal, c.noColour, c.term), c.colour)
        << c.terminal << (c.noColour != nullptr ? c.noColour : "-")
        << (c.term != nullptr ? c.term : "-");
  }
}

TEST(ShowHtml, OneRowPerAttemptAndNothingFromOutside) {
  const ShownGame game = showCode({7, 8, 7, 6}, 7);
  const std::string page = htmlPage(game);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
  // Nine played attempts give nine attempt rows; the deduced group has a row of its own.
  EXPECT_EQ(occurrences(page, "<tr class=\"attempt\">"), 9U);
  EXPECT_EQ(occurrences(page, "<tr class=\"deduced\">"), 1U);
  EXPECT_NE(page.find("<p class=\"end\">found in 9 guesses</p>"), std::string::npos);
  // The cells marked as struck by their attempt are every cell the game struck, once.
  EXPECT_EQ(occurrences(page, "class=\"now\""), 32U - 8U);
  // None of these markers, which would pull in scripts, styles or other resources from elsewhere,
  // may appear in the page.
  for (const char* outside : {"<script", "src=", "href=", "url(", "@import", "<link"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // The lessons' apostrophes and the like are text, escaped where HTML needs it.
  EXPECT_NE(htmlPage(showCode({1, 1, 3, 8}, 1)).find("colour 2 brought nothing"),
            std::string::npos);
}

}  // namespace
}  // namespace codebreaker::lab
