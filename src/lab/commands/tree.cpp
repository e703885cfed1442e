// tree STRATEGY [--board PxC] [--no-repeats] [--max-guesses D] [--time-limit SECONDS]
// [--memory MIB] [--state FILE] [--jobs N] [--json] [--html FILE]: a strategy as a decision tree
// a person can follow at the table.

#include <optional>
#include <string>

#include "lab/batch/search_state_file.hpp"
#include "lab/batch/strategy_trees.hpp"
#include "lab/commands/commands.hpp"
#include "lab/options/board_options.hpp"
#include "lab/options/inapplicable.hpp"
#include "lab/options/jobs_option.hpp"
#include "lab/options/json_flag.hpp"
#include "lab/options/search_options.hpp"
#include "lab/report/tree_page.hpp"
#include "lab/report/tree_report.hpp"
#include "lab/text/code_text.hpp"
#include "lab/text/file_writer.hpp"
#include "lab/text/output.hpp"
#include "lab/text/quote.hpp"
#include "lab/text/stop_on_signals.hpp"

namespace codebreaker::lab {
namespace {

class Tree final : public Command {
  const Given& strategy_ = words_.positional("STRATEGY", std::string(treeStrategyAccepts),
                                             "worst, size, parts, entropy or optimal", true);
  BoardOptions board_{words_};
  // This is constructed in the constructor because it needs `remote`. Like the other members, it
  // registers its options in declaration order.
  SearchOptions search_;
  JobsOption jobs_{words_};
  const bool& json_ = jsonFlag(words_);
  const Given& html_ = words_.option("--html", "FILE", "a file name, or - for standard output",
                                     "Also write the tree as a printable page; - prints only it");
  const Given& state_ = words_.option("--state", "FILE", "a file name",
                                      "optimal: keep the search in FILE, and resume it from there");

 public:
  // `remote` is null when no other processes help the search; it is passed on to the search
  // options.
  Tree(CLI::App& lab, solver::RemoteSolvers* remote)
      : Command(lab, "tree", "A strategy as a decision tree to follow at the table"),
        search_(words_, remote) {}

  int run() override {
    const auto strategy = solver::strategyNamed(strategy_.value());
    // Random is refused although strategyNamed knows it, so strategyOf can later rely on a known,
    // non-random name.
    if (!strategy || *strategy == solver::Strategy::random) {
      return refuse(expected(strategy_.name(), treeStrategyAccepts, strategy_.value()));
    }
    const auto board = board_.board();
    if (refused(board)) return exitUsage;
    if (const auto problem = strategyBoardProblem(*board.value)) return refuse(*problem);
    // For a fixed rule, the search limits, --jobs and --state are refused; they serve only the
    // optimal search.
    if (*strategy != solver::Strategy::optimal) {
      const std::string tail = "the optimal strategy, not to " + strategy_.value();
      if (const auto problem = search_.inapplicable(tail, &jobs_.given())) {
        return refuse(*problem);
      }
      if (const auto problem = lab::inapplicable({&state_}, tail)) return refuse(*problem);
    }
    // --html FILE with --json is allowed; only --html - conflicts, since both would print on
    // standard output.
    if (json_ && html_.present() && html_.value() == "-") {
      return refuse("give --json or --html -, not both: each prints on standard output");
    }
    const auto threads = jobs_.threads();
    if (refused(threads)) return exitUsage;
    // The limits are computed for every strategy, because strategyTreeWithProgress takes them in
    // both paths.
    const auto limits = search_.limits(board.value->codeCount(), *threads.value);
    if (refused(limits)) return exitUsage;
    nowDoing((*strategy == solver::Strategy::optimal
                  ? "search the optimal strategy of "
                  : "write the " + strategy_.value() + " strategy's tree of ") +
             boardWords(*board.value));
    const solver::Codes codes(*board.value);
    // With --state, the search goes through searchKept, which reads, checkpoints and handles
    // signals.
    if (state_.present()) return searchKept(codes, *limits.value);
    const StrategyTree found = strategyTreeWithProgress(codes, *strategy, 1, *limits.value);
    nowDoing("write the tree of " + boardWords(*board.value));
    return show(found, codes);
  }

 private:
  // The optimal search kept in the file of --state: resumed from it when it holds the same
  // search, written to it every few minutes and when the search stops; a signal stops the search
  // (the first one; a second one ends the lab at once), which then keeps what it found.
  [[nodiscard]] int searchKept(const solver::Codes& codes, const SearchLimits& limits) {
    // The identity ties a state file to its board and --max-guesses, so readSearchState can tell
    // whether the file holds this same search.
    const SearchIdentity identity{codes.board(), limits.maxGuesses};
    const std::string& path = state_.value();
    auto kept = readSearchState(path, identity);
    // An error reading the file refuses the command; a file with no kept state, or none at all,
    // starts a fresh search.
    if (!kept.value) return refuse(kept.error);
    std::optional<std::string> failure;
    const StopOnSignals signals;
    SearchKeeping keeping;
    keeping.resume = kept.value->has_value() ? &**kept.value : nullptr;
    keeping.interrupt = &signals.flag();
    keeping.signalsToCaller = true;
    // Each checkpoint overwrites `failure`, so a later successful write clears an earlier failure
    // and only the last write's outcome is reported.
    keeping.checkpoint = [&](const solver::SearchState& state) {
      failure = writeSearchState(path, identity, state);
    };
    nowDoing(keeping.resume != nullptr
                 ? "resume the search kept in " + quote(path)
                 : "search the optimal strategy of " + boardWords(codes.board()));
    const StrategyTree found =
        strategyTreeWithProgress(codes, solver::Strategy::optimal, 1, limits, keeping);
    // A failed write outranks a signal: the exit status is the output failure even when the search
    // was interrupted.
    if (failure) {
      std::fprintf(stderr, "%s: tree: cannot write %s: %s\n", programName, quote(path).c_str(),
                   failure->c_str());
      return exitOutputFailure;
    }
    if (const int signal = signals.signal(); signal != 0) {
      // A search spread over processes may have been stopped by one of them ending.
      const std::string cause = limits.remote != nullptr ? limits.remote->stopCause() : "";
      std::fprintf(stderr, "%s: tree: stopped%s; the search so far is kept in %s\n", programName,
                   cause.empty() ? "" : (": " + cause).c_str(), quote(path).c_str());
      // SIGINT (2) gives 130 and SIGTERM (15) gives 143, the lab's interrupted statuses.
      return 128 + signal;
    }
    nowDoing("write the tree of " + boardWords(codes.board()));
    return show(found, codes);
  }

  [[nodiscard]] int show(const StrategyTree& found, const solver::Codes& codes) const {
    return show(reportOf(found, codes, strategyOf()));
  }

  [[nodiscard]] solver::Strategy strategyOf() const {
    // This dereferences without a check; run refused unknown names before any tree is shown.
    return *solver::strategyNamed(strategy_.value());
  }

  // The page is written first. With --html -, only the page is printed and the function returns
  // before the text or JSON report.
  [[nodiscard]] int show(const TreeReport& report) const {
    if (html_.present()) {
      const std::string page = treePage(report);
      if (html_.value() == "-") return writeOut(page);
      if (const auto failure = writeFileAtomically(html_.value(), page)) {
        std::fprintf(stderr, "%s: tree: cannot write %s: %s\n", programName,
                     quote(html_.value()).c_str(), failure->c_str());
        return exitOutputFailure;
      }
    }
    return writeOut(json_ ? formatJson(report) : formatText(report));
  }
};

}  // namespace

std::unique_ptr<Command> makeTree(CLI::App& lab, solver::RemoteSolvers* remote) {
  return std::make_unique<Tree>(lab, remote);
}

}  // namespace codebreaker::lab
