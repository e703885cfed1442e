/*
 * Runs a game in which a person guesses a code drawn from the seed. The constructor draws the code
 * and keeps its index, and reply() sorts each typed line into help, quit or undo, or else a guess
 * that score() parses, scores against that index and appends to guesses_. With hints, a
 * FittingCodes set is fed each scored guess, and showHints prints its count and any earlier answer
 * that already ruled the new guess out. The prompt is rebuilt from the number of guesses kept
 * after each guess that does not find the code.
 */
#include "lab/sessions/guess_session.hpp"

#include <algorithm>
#include <string>

#include "game/glibc_rand.hpp"
#include "lab/sessions/typed_answers.hpp"
#include "lab/text/code_text.hpp"
#include "lab/text/counted.hpp"

namespace codebreaker::lab {
namespace {

std::string helpText(const solver::Board& board) {
  return "Type a guess of " + codeWords(board) + ", as " + exampleCode(board) + " or " +
         spacedCode(exampleColours(board)) +
         ". Each guess is answered\n"
         "with R, its exact hits (a colour in the right place), and B, its colour-only hits (a\n"
         "colour of the code in another place; each peg of the code counts once).\n"
         "  help   show this\n"
         "  quit   stop and see the code\n";
}

}  // namespace

solver::Pegs hiddenCode(const solver::Board& board, unsigned seed) {
  GlibcRandDraws draws;
  draws.seed(seed);
  solver::Pegs code{};
  for (std::size_t peg = 0; peg < static_cast<std::size_t>(board.pegs); ++peg) {
    // Only the pegs before `peg` are searched; later slots are still zero and so never match a
    // colour from 1 up.
    const auto placed = [&](std::int32_t colour) {
      return std::find(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(peg), colour) !=
             code.begin() + static_cast<std::ptrdiff_t>(peg);
    };
    // A refused draw still uses up a value of the sequence, so the code depends on every draw
    // made, not only on one per peg. For example, on 8 colours a draw of 13 gives 13 % 8 + 1 = 6.
    std::int32_t colour = draws.next() % board.colours + 1;
    while (!board.repeats && placed(colour)) colour = draws.next() % board.colours + 1;
    code[peg] = static_cast<std::uint8_t>(colour);
  }
  return code;
}

GuessSession::GuessSession(const solver::Board& board, unsigned seed, bool hints)
    : seed_(seed), hints_(hints), codes_(std::make_unique<const solver::Codes>(board)) {
  // The dereference relies on hiddenCode giving a code of this board: colours from 1 to
  // board.colours, none twice when repeats are off.
  secret_ = static_cast<solver::CodeIndex>(*codes_->indexOf(hiddenCode(board, seed)));
  // fitting_ stays null without hints; fittingCount checks for that, and showHints is reached only
  // when hints_ is set.
  if (hints_) fitting_ = std::make_unique<solver::FittingCodes>(*codes_);
  guesses_.reserve(maxAttempts);
  prompt_ = "guess 1? ";
}

std::string GuessSession::spaced(solver::CodeIndex code) const {
  return spacedCode(codes_->colours(code));
}

void GuessSession::open(std::FILE* out) {
  const solver::Board& board = codes_->board();
  sayLine(out, "A code of " + codeWords(board) + " is hidden (" + repeatsWords(board) + "), seed " +
                   std::to_string(seed_) + ".");
  sayLine(out, "Type a guess such as " + exampleCode(board) +
                   "; each gets R=exact hits  B=colour-only hits. Words: help, quit.");
}

std::string_view GuessSession::prompt() const { return prompt_; }

Turn GuessSession::reply(std::string_view line, std::FILE* out) {
  switch (wordOf(line)) {
    case Word::quit:
      sayLine(out, "the code was " + spaced(secret_));
      return Turn::stopped;
    case Word::help:
      std::fputs(helpText(codes_->board()).c_str(), out);
      return Turn::goOn;
    case Word::undo:
      sayLine(out, "there is nothing to undo: a guess, once scored, stays");
      return Turn::goOn;
    case Word::none:
      break;
  }
  // The words are checked first, so "help" or "quit" is never read as a guess.
  const auto scoring = score(line);
  if (!scoring.value) {
    sayLine(out, scoring.error);
    return Turn::goOn;
  }
  const solver::Answer& answer = scoring.value->scored.answer;
  std::fprintf(out, "R=%d  B=%d\n", answer.exact, answer.colourOnly);
  if (scoring.value->found) {
    sayLine(out,
            "found in " + counted(static_cast<std::int64_t>(guesses_.size()), "guess", "guesses"));
    return Turn::finished;
  }
  if (hints_) showHints(scoring.value->contradicted, out);
  // guesses_.size() already counts this guess, so after the third guess the prompt reads "guess 4?
  // ".
  prompt_ = "guess " + std::to_string(guesses_.size() + 1) + "? ";
  return Turn::goOn;
}

Parsed<GuessSession::Scoring> GuessSession::score(std::string_view typed) {
  const auto parsed = parseGuess(typed, codes_->board());
  if (!parsed.value) return {std::nullopt, parsed.error};
  // parseGuess only returns codes of the board, which indexOf is relied on to find.
  const auto guess = static_cast<solver::CodeIndex>(*codes_->indexOf(*parsed.value));
  Scoring scoring;
  scoring.scored = {guess, codes_->answer(guess, secret_)};
  scoring.found = scoring.scored.answer.exact == codes_->board().pegs;
  // Could the guess have been the code, given the answers before its own?
  scoring.contradicted = solver::firstContradicted(*codes_, guess, guesses_);
  // Pushed only after firstContradicted has looked at the earlier answers, so when none rules the
  // guess out, `contradicted` equals this guess's own index.
  guesses_.push_back(scoring.scored);
  if (fitting_) fitting_->add(scoring.scored);
  return {scoring, {}};
}

void GuessSession::showHints(std::size_t contradicted, std::FILE* out) const {
  // The latest guess sits at guesses_.size() - 1, so a smaller index names an earlier guess. After
  // a third guess, 0 warns about guess 1, while 2 means no earlier answer ruled it out.
  if (contradicted + 1 < guesses_.size()) {
    const solver::Scored& earlier = guesses_[contradicted];
    std::fprintf(out, "  this guess could not have been the code: guess %zu, %s, got R=%d  B=%d\n",
                 contradicted + 1, spaced(earlier.guess).c_str(), earlier.answer.exact,
                 earlier.answer.colourOnly);
  }
  std::fprintf(out, "  codes that fit every answer: %zu of %zu\n", fitting_->count(),
               codes_->size());
}

void GuessSession::inputEnded(std::FILE* out) {
  sayLine(out, "input ended before the code was found; it was " + spaced(secret_));
}

}  // namespace codebreaker::lab
