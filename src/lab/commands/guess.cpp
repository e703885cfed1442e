// guess [--board PxC] [--no-repeats] [--seed N] [--hints]: the person plays as codebreaker
// against a hidden code.

#include "lab/commands/commands.hpp"
#include "lab/options/board_options.hpp"
#include "lab/options/seed_option.hpp"
#include "lab/sessions/guess_session.hpp"
#include "lab/text/code_text.hpp"
#include "lab/text/output.hpp"

namespace codebreaker::lab {
namespace {

// A game where the person is the codebreaker. Its options are declared on the command's words when
// the object is built, before the words are parsed, and they are read only in run.
class Guess final : public Command {
  BoardOptions board_{words_};
  SeedOption seed_{words_, "Seed of the hidden code, 0 to 4294967295 (default: now)"};
  const bool& hints_ = words_.flag("--hints", "Count the codes that still fit after each answer");

 public:
  using Command::Command;

  int run() override {
    const auto board = board_.board();
    if (refused(board)) return exitUsage;
    // Without --seed this is the seed of the current second, so two runs started in the same
    // second hide the same code.
    const auto seed = seed_.valueOrNow();
    if (refused(seed)) return exitUsage;
    nowDoing("play on " + boardWords(*board.value));
    GuessSession session(*board.value, *seed.value, hints_);
    // The last argument is true when standard input is not a terminal, e.g. guesses piped in from
    // a file.
    return converse(session, stdin, stdout, !stdinIsTerminal());
  }
};

}  // namespace

std::unique_ptr<Command> makeGuess(CLI::App& lab) {
  return std::make_unique<Guess>(lab, "guess",
                                 "You guess the hidden code of a seed; each guess is scored");
}

}  // namespace codebreaker::lab
