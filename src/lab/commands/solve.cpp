// solve [--board PxC] [--no-repeats] [--seed N] [--strategy NAME | --tree FILE]
// [--max-guesses D] [--time-limit SECONDS] [--jobs N]: the engine, or a strategy, cracks a code
// that the person holds; the person scores each guess.

#include <cstdio>
#include <memory>

#include "lab/batch/own_draws.hpp"
#include "lab/batch/strategy_trees.hpp"
#include "lab/commands/commands.hpp"
#include "lab/options/board_options.hpp"
#include "lab/options/inapplicable.hpp"
#include "lab/options/jobs_option.hpp"
#include "lab/options/search_options.hpp"
#include "lab/options/seed_option.hpp"
#include "lab/report/tree_file.hpp"
#include "lab/sessions/engine_breaker.hpp"
#include "lab/sessions/solve_session.hpp"
#include "lab/sessions/strategy_breaker.hpp"
#include "lab/text/code_text.hpp"
#include "lab/text/file_reader.hpp"
#include "lab/text/output.hpp"
#include "lab/text/quote.hpp"
#include "solver/strategies/strategy.hpp"

namespace codebreaker::lab {
namespace {

// Far above the tree of any board the strategies play (a few MiB, pretty-printed some tens).
constexpr std::size_t treeFileLimit = std::size_t{64} << 20;

class Solve final : public Command {
  BoardOptions board_{words_};
  SeedOption seed_{words_, "Seed of the draws, 0 to 4294967295 (default: now)"};
  const Given& strategy_ = words_.option("--strategy", "NAME", std::string(solveStrategyAccepts),
                                         "engine, worst, size, parts, entropy, random or optimal");
  const Given& tree_ = words_.option("--tree", "FILE", "a file written by tree --json",
                                     "Play the tree in FILE, written by tree --json");
  SearchOptions search_{words_};
  JobsOption jobs_{words_};
  OwnDraws draws_;

 public:
  using Command::Command;

  int run() override {
    const auto board = board_.board();
    if (refused(board)) return exitUsage;
    // With --tree the board comes from the file, and treeBreaker refuses --strategy given
    // alongside it; otherwise --strategy, or its board-dependent default, chooses the guesser.
    auto breaker = tree_.present() ? treeBreaker(*board.value) : chosenBreaker(*board.value);
    if (refused(breaker)) return exitUsage;
    // The board is taken from the breaker's codes, not from `board`. For a tree read from a file,
    // that is the file's board even when no --board was given.
    nowDoing("play the game on " + boardWords(breaker.value->get()->codes().board()));
    // The session takes ownership of the breaker, which is moved out of the parse result.
    const auto session = std::make_unique<SolveSession>(std::move(*breaker.value));
    // The last argument is true when standard input is not a terminal, so the conversation knows
    // its answers are not typed live.
    return converse(*session, stdin, stdout, !stdinIsTerminal());
  }

 private:
  using Chosen = Parsed<std::unique_ptr<Breaker>>;

  // Who guesses: the engine on its own board unless --strategy says otherwise, elsewhere the
  // entropy rule.
  [[nodiscard]] Chosen chosenBreaker(const solver::Board& board) {
    // For example, --board 5x8 with no --strategy gives "entropy", while the plain 4x8 board with
    // repeats gives "engine".
    const std::string name =
        strategy_.valueIfGiven().value_or(std::string(defaultSolveStrategy(board)));
    const auto strategy = solver::strategyNamed(name);
    // "engine" passes whatever strategyNamed returns for it; any other name must be one
    // strategyNamed knows, or the refusal lists the accepted names.
    if (name != "engine" && !strategy) {
      return {std::nullopt, expected(strategy_.name(), solveStrategyAccepts, name)};
    }
    // Options the chosen guesser cannot use are refused before the seed is parsed, so an
    // out-of-place option is reported ahead of a bad seed value.
    if (const auto problem = optionsNotFor(name)) return {std::nullopt, *problem};
    const auto seed = seed_.valueOrNow();
    if (!seed.value) return {std::nullopt, seed.error};
    if (name == "engine") {
      if (const auto problem = engineBoardProblem(board)) {
        // The engine's refusal is prefixed with the option's name and the problem text, which
        // names the board it plays.
        return {std::nullopt, strategy_.name() + " " + *problem};
      }
      return {std::make_unique<EngineBreaker>(*seed.value), {}};
    }
    // The code-count limit applies only to strategies; the engine was already held to its own
    // board.
    if (const auto problem = strategyBoardProblem(board)) return {std::nullopt, *problem};
    nowDoing("weigh the guesses of " + boardWords(board));
    // The tools are built once for the board and shared with the breaker, or with the optimal
    // search and then its breaker.
    auto tools = std::make_shared<solver::StrategyTools>(board);
    // The optimal strategy ignores the seed: its tree is searched, not drawn.
    if (*strategy == solver::Strategy::optimal) return optimalBreaker(std::move(tools));
    return {std::make_unique<StrategyBreaker>(*seed.value, *strategy, std::move(tools), draws_),
            {}};
  }

  // The first option given that the strategy `name` has no use for, as a refusal.
  [[nodiscard]] std::optional<std::string> optionsNotFor(const std::string& name) const {
    // For the size strategy, `tail` reads "not to size".
    const std::string tail = "not to " + name;
    // --max-guesses, --time-limit and --jobs belong to the optimal search alone. --jobs is passed
    // so that it is refused along with the search options.
    if (name != "optimal") {
      if (auto problem = search_.inapplicable("the optimal strategy, " + tail, &jobs_.given())) {
        return problem;
      }
    }
    if (name == "engine" || name == "random") return std::nullopt;
    // Only the engine and random use the seed. For example, `--strategy size --seed 5` is refused
    // here as applying to "the engine and the random strategy, not to size".
    return inapplicable({&seed_.given()}, "the engine and the random strategy, " + tail);
  }

  // The optimal strategy, searched before the first guess (a progress bar shows on a terminal).
  [[nodiscard]] Chosen optimalBreaker(std::shared_ptr<solver::StrategyTools> tools) {
    const auto threads = jobs_.threads();
    if (!threads.value) return {std::nullopt, threads.error};
    // The limits need the thread count and the number of codes, so --jobs is parsed first.
    const auto limits = search_.limits(tools->codes.size(), *threads.value);
    if (!limits.value) return {std::nullopt, limits.error};
    nowDoing("search the optimal strategy of " + boardWords(tools->codes.board()));
    StrategyTree found =
        strategyTreeWithProgress(tools->codes, solver::Strategy::optimal, 0, *limits.value);
    // An empty tree means the search found no strategy within its limits, and there is nothing to
    // play. The refusal carries the search's own account.
    if (found.tree.nodes.empty()) return {std::nullopt, searchText("optimal", *found.search)};
    // A tree found but not proved optimal is still played; the person gets only a warning on
    // standard error.
    if (!found.search->proved) {
      std::fprintf(stderr, "%s: solve: %s\n", programName,
                   searchText("optimal", *found.search).c_str());
    }
    auto tree = std::make_shared<const solver::DecisionTree>(std::move(found.tree));
    return {std::make_unique<StrategyBreaker>("optimal", std::move(tree), std::move(tools), draws_),
            {}};
  }

  // The strategy of a tree written by `tree --json`, on its own board; --board and
  // --no-repeats, when given, must name that board.
  [[nodiscard]] Chosen treeBreaker(const solver::Board& board) {
    // --strategy and --tree together are refused before any file is opened.
    if (strategy_.present()) return {std::nullopt, "give --strategy or --tree, not both"};
    const std::string fromFile = ", not to a tree read from a file";
    // A tree from a file needs no seed, no search limits and no --jobs, so each of these is
    // refused when given.
    if (auto problem =
            inapplicable({&seed_.given()}, "the engine and the random strategy" + fromFile)) {
      return {std::nullopt, *problem};
    }
    if (auto problem =
            search_.inapplicable("the optimal strategy's search" + fromFile, &jobs_.given())) {
      return {std::nullopt, *problem};
    }
    const std::string& path = tree_.value();
    const std::string cannotRead = tree_.name() + ": cannot read " + quote(path) + ": ";
    // The callback only prints the waiting notice; FileBuffer decides when to call it. Reads stop
    // at treeFileLimit bytes.
    const auto file = FileBuffer::open(path, treeFileLimit, [this, &path] {
      std::fprintf(stderr, "%s: solve: %s: waiting for %s to be written (Ctrl-C stops)\n",
                   programName, tree_.name().c_str(), quote(path).c_str());
    });
    if (!file.value) return {std::nullopt, cannotRead + file.error};
    nowDoing("read " + quote(path));
    auto read = readTree(**file.value);
    // The buffer's read failure is checked before the parse result, so an I/O error is reported as
    // "cannot read" rather than as a malformed tree.
    if (const std::string& failure = (*file.value)->failure(); !failure.empty()) {
      return {std::nullopt, cannotRead + failure};
    }
    if (!read.value) return {std::nullopt, tree_.name() + ": " + quote(path) + " is " + read.error};
    const solver::Board& own = read.value->board;
    // The file's board is compared only when --board or --no-repeats was given. A 5x8 tree with no
    // board options plays 5x8, while the same file with --board 4x8 is refused.
    if (board_.given() && own != board) {
      return {std::nullopt, tree_.name() + ": " + quote(path) + " is a tree of " + boardWords(own) +
                                ", not of " + boardWords(board)};
    }
    nowDoing("weigh the guesses of " + boardWords(own));
    auto tree = std::make_shared<const solver::DecisionTree>(std::move(read.value->tree));
    // The strategy name comes from the file. The tools are built on the file's board, not on the
    // default one.
    return {std::make_unique<StrategyBreaker>(std::string(solver::nameOf(read.value->strategy)),
                                              std::move(tree),
                                              std::make_shared<solver::StrategyTools>(own), draws_),
            {}};
  }
};

}  // namespace

std::unique_ptr<Command> makeSolve(CLI::App& lab) {
  return std::make_unique<Solve>(lab, "solve",
                                 "The engine or a strategy guesses your code; you score");
}

}  // namespace codebreaker::lab
