/*
 * Answers each web request by decoding its body or query and replaying the game it carries through
 * the same sessions and reports the console uses. The result goes back as one JSON line or an HTML
 * page. A refusal is a JSON error with a status, and a 503 also asks the client to retry in five
 * seconds. Costly searches first take a slot from SearchSlots. LabApi's mutex guards the cache of
 * optimal trees and the list of running search jobs, which stopAll walks to stop each one.
 */
#include "lab/web/api.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/seed.hpp"
#include "lab/batch/comparison.hpp"
#include "lab/batch/own_draws.hpp"
#include "lab/cli/instant.hpp"
#include "lab/cli/values.hpp"
#include "lab/options/board_options.hpp"
#include "lab/options/jobs_option.hpp"
#include "lab/options/search_options.hpp"
#include "lab/report/comparison_report.hpp"
#include "lab/report/tree_page.hpp"
#include "lab/report/tree_report.hpp"
#include "lab/sessions/engine_breaker.hpp"
#include "lab/sessions/guess_session.hpp"
#include "lab/sessions/solve_session.hpp"
#include "lab/sessions/strategy_breaker.hpp"
#include "lab/sessions/typed_answers.hpp"
#include "lab/show/html_page.hpp"
#include "lab/text/code_text.hpp"
#include "lab/text/counted.hpp"
#include "lab/text/quote.hpp"
#include "solver/board/codes.hpp"

namespace codebreaker::lab {
namespace {

using Json = nlohmann::ordered_json;

// What a session prints, kept in memory: the console's own lines for a reply.
class Captured {
 public:
  // open_memstream gives a FILE whose writes go into a growing buffer it keeps in data_ and size_.
  // A failure to open it is reported as bad_alloc.
  Captured() : file_(open_memstream(&data_, &size_)) {
    if (file_ == nullptr) throw std::bad_alloc();
  }
  Captured(const Captured&) = delete;
  Captured& operator=(const Captured&) = delete;
  ~Captured() {
    // fclose comes before free because closing writes out the final buffer pointer.
    std::fclose(file_);
    std::free(data_);  // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
  }
  [[nodiscard]] std::FILE* file() const { return file_; }
  // The lines printed so far, without their newlines.
  [[nodiscard]] std::vector<std::string> lines() {
    // fflush brings data_ and size_ up to date, so the view covers everything written so far.
    std::fflush(file_);
    std::vector<std::string> lines;
    std::string_view text(data_, size_);
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      lines.emplace_back(text.substr(0, end));
      // "a\n\nb" gives "a", "" and "b". A last line without a newline is kept, and a trailing
      // newline adds no empty line.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
  }

 private:
  // data_ and size_ are declared before file_, so their initializers run first and do not
  // overwrite what open_memstream stores through their addresses.
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// One line of JSON, as the commands print it.
Reply jsonReply(const Json& json) { return {200, json.dump() + "\n", "application/json", 0}; }

Json moveJson(const solver::Codes& codes, const solver::Scored& scored) {
  // Turns the solver's index of a scored guess into the compact colour text the console prints.
  return lab::moveJson(Move{compactCode(codes.colours(scored.guess)), scored.answer});
}

Json boardJson(const solver::Board& board) {
  return {{"board", boardName(board)}, {"repeats", board.repeats}};
}

}  // namespace

Reply refusal(int status, std::string_view message) {
  // Only a 503 sets a retry delay, of five seconds.
  return {status, Json{{"error", message}}.dump() + "\n", "application/json",
          status == 503 ? 5 : 0};
}

LabApi::LabApi(const ApiSettings& settings)
    : settings_(settings),
      slots_(settings.searches),
      // A request's thread holds one set at a time: a few of each board serve many visitors.
      shelf_(4, 8) {}

SearchLimits LabApi::limits(std::size_t codes) const {
  SearchLimits limits;
  limits.jobs = settings_.jobs;
  limits.memoryMegabytes = settings_.memoryMegabytes;
  // The boards that are proved in moments finish whatever the limit.
  limits.timeLimitSeconds = codes > quickOptimalCodes ? settings_.timeLimitSeconds : 0;
  return limits;
}

SearchSlots::Slot LabApi::slot(bool wait) {
  // Once stopAll has run, no slot is handed out, so every later search is refused as busy.
  if (stopping_) return {};
  // A search of moments waits for one a little; a long one asks again later.
  return slots_.take(std::chrono::milliseconds(wait ? 10000 : 0));
}

Reply LabApi::busy() const {
  return refusal(503, "busy: " + counted(slots_.count(), "search runs", "searches run") +
                          " already; try again in a few seconds");
}

Reply LabApi::play(std::string_view body) {
  const auto request = decodePlay(body);
  if (!request.value) return refusal(400, request.error);
  // Without a seed the current second picks one, and the reply returns it so that the next request
  // can replay the same hidden code.
  const unsigned seed = request.value->seed.value_or(seedOf(currentSecond()));
  GuessSession session(request.value->board, seed, true);
  const solver::Codes& codes = session.codes();
  Json moves = Json::array();
  bool found = false;
  for (std::size_t k = 0; k < request.value->guesses.size(); ++k) {
    const std::string where = "guess " + std::to_string(k + 1) + ": ";
    // A guess after the finding one is refused. For guess k+1 the message names guess k, 1-based,
    // as the one that found the code.
    if (found) return refusal(400, where + "the code was found at guess " + std::to_string(k));
    const auto scoring = session.score(request.value->guesses[k]);
    if (!scoring.value) return refusal(400, where + scoring.error);
    found = scoring.value->found;
    Json move = moveJson(codes, scoring.value->scored);
    move["fitting"] = session.fittingCount();
    move["couldNotBe"] =
        scoring.value->contradicted < k ? Json(scoring.value->contradicted + 1) : Json();
    moves.push_back(std::move(move));
  }
  const bool revealed = found || request.value->quit;
  Json reply = boardJson(codes.board());
  reply["seed"] = seed;
  reply["codes"] = codes.size();
  reply["moves"] = std::move(moves);
  reply["state"] = found ? "found" : request.value->quit ? "given up" : "playing";
  // The code is shown only once it is found or the player has given up.
  reply["code"] =
      revealed ? Json(compactCode(codes.colours(*codes.indexOf(session.secret())))) : Json();
  reply["fitting"] = session.fittingCount();
  return jsonReply(reply);
}

Parsed<std::shared_ptr<const solver::DecisionTree>> LabApi::optimalTree(
    const solver::Codes& codes) {
  const solver::Board& board = codes.board();
  // Looks the board up under the lock. It is called twice: before and after waiting for a slot.
  const auto cached = [this, &board] {
    const std::lock_guard lock(mutex_);
    const auto found = std::find_if(optimalTrees_.begin(), optimalTrees_.end(),
                                    [&board](const auto& entry) { return entry.first == board; });
    return found == optimalTrees_.end() ? nullptr : found->second;
  };
  if (auto kept = cached()) return {std::move(kept), {}};
  // Waits up to ten seconds for a slot. With none, the empty value tells solve to reply busy.
  const SearchSlots::Slot held = slot(true);
  if (!held) return {std::nullopt, {}};
  // Another request may have searched and stored this board's tree while this one waited for the
  // slot.
  if (auto kept = cached()) return {std::move(kept), {}};  // searched while this one waited
  StrategyTree found = strategyTree(codes, solver::Strategy::optimal, 0, limits(codes.size()));
  auto searched = std::make_shared<const solver::DecisionTree>(std::move(found.tree));
  const std::lock_guard lock(mutex_);
  // A few boards' trees; the oldest goes first.
  constexpr std::size_t keptTrees = 16;
  // push_back puts the newest tree at the end, so the front is the oldest. With 16 trees kept, a
  // 17th board evicts the first.
  if (optimalTrees_.size() == keptTrees) optimalTrees_.erase(optimalTrees_.begin());
  optimalTrees_.emplace_back(board, searched);
  return {std::move(searched), {}};
}

Reply LabApi::solve(std::string_view body) {
  const auto request = decodeSolve(body);
  if (!request.value) return refusal(400, request.error);
  const solver::Board& board = request.value->board;
  const std::string name =
      request.value->strategy.value_or(std::string(defaultSolveStrategy(board)));
  const auto strategy = solver::strategyNamed(name);
  // "engine" is no solver strategy name but is accepted as one here.
  if (name != "engine" && !strategy) {
    return refusal(400, expected("strategy", solveStrategyAccepts, name));
  }
  // Only the engine and the random strategy draw from the seed. For any other strategy a seed is
  // refused and the reply's seed is null.
  const bool seeded = name == "engine" || name == "random";
  if (!seeded && request.value->seed) {
    return refusal(400, "seed applies only to the engine and the random strategy, not to " + name);
  }
  const unsigned seed = request.value->seed.value_or(seedOf(currentSecond()));
  // Declared before the breaker, so it is destroyed after it.
  OwnDraws draws;  // outlives the breaker, which draws from it
  std::unique_ptr<Breaker> breaker;
  if (name == "engine") {
    if (const auto problem = engineBoardProblem(board)) return refusal(400, "strategy " + *problem);
    breaker = std::make_unique<EngineBreaker>(seed);
  } else {
    if (const auto problem = strategyBoardProblem(board)) return refusal(400, *problem);
    auto tools = shelf_.take(board);
    if (*strategy == solver::Strategy::optimal) {
      // Here the optimal strategy runs only on boards it proves in moments. A larger board is
      // refused, with both code counts given.
      if (board.codeCount() > quickOptimalCodes) {
        return refusal(400, "strategy optimal is played here on boards of at most " +
                                grouped(quickOptimalCodes) + " codes, where it is proved in " +
                                "moments; " + boardWords(board) + " has " +
                                grouped(board.codeCount()));
      }
      auto optimal = optimalTree(tools->codes);
      // No slot came within the wait.
      if (!optimal.value) return busy();
      breaker = std::make_unique<StrategyBreaker>("optimal", std::move(*optimal.value),
                                                  std::move(tools), draws);
    } else {
      breaker = std::make_unique<StrategyBreaker>(seed, *strategy, std::move(tools), draws);
    }
  }
  // Read before the breaker moves into the session.
  const std::string introduction = breaker->introduction();
  SolveSession session(std::move(breaker));
  const solver::Codes& codes = session.codes();
  std::vector<std::string> said;
  std::vector<std::size_t> fitting;
  for (std::size_t k = 0; k < request.value->answers.size(); ++k) {
    const std::string& typed = request.value->answers[k];
    const std::string where = "answer " + std::to_string(k + 1) + ": ";
    // Every answer needs a session that is asking. Answers after a solve, a contradiction or a
    // stuck state are refused.
    switch (session.stage()) {
      case SolveSession::Stage::asking:
        break;
      case SolveSession::Stage::solved:
        return refusal(400, where + "the code was solved at guess " + std::to_string(k));
      default:
        return refusal(400, where + "no guess follows the answers before it; take one back");
    }
    // Text that wordOf recognises as a word is refused: the API takes only scores.
    if (wordOf(typed) != Word::none) {
      return refusal(
          400, where + expected("a score", "exact hits then colour-only hits, e.g. 1 2", typed));
    }
    // A new capture for each answer, so `said` ends up holding only the last answer's lines.
    Captured out;
    const std::size_t before = session.answers().size();
    session.reply(typed, out.file());
    said = out.lines();
    // An unchanged count of answers means the session refused the answer. Its first printed line
    // becomes the error.
    if (session.answers().size() == before) {
      return refusal(400, where + (said.empty() ? std::string("refused") : said.front()));
    }
    // Recorded once per answer, in step with session.answers(), for the moves below.
    fitting.push_back(session.fitting().count());
  }
  Json moves = Json::array();
  for (std::size_t k = 0; k < session.answers().size(); ++k) {
    Json move = moveJson(codes, session.answers()[k]);
    move["fitting"] = fitting[k];
    moves.push_back(std::move(move));
  }
  std::vector<std::size_t> suspects;  // by guess number
  if (session.stage() == SolveSession::Stage::contradiction) {
    suspects = session.fitting().suspects(session.answers());
    // The session's suspects are 0-based; the reply numbers guesses from 1.
    std::transform(suspects.begin(), suspects.end(), suspects.begin(),
                   [](std::size_t k) { return k + 1; });
  }
  // Indexed by the Stage's value, so the order of these names must follow the enum.
  constexpr std::array stages = {"asking", "contradiction", "stuck", "solved", "stopped"};
  Json reply = boardJson(board);
  reply["strategy"] = name;
  reply["seed"] = seeded ? Json(seed) : Json();
  reply["codes"] = codes.size();
  reply["introduction"] = introduction;
  reply["moves"] = std::move(moves);
  reply["state"] = stages[static_cast<std::size_t>(session.stage())];
  reply["guess"] = compactCode(codes.colours(session.guess()));
  const bool solved = session.stage() == SolveSession::Stage::solved;
  reply["guessNumber"] = session.guessNumber() - (solved ? 1 : 0);
  reply["fitting"] = session.fitting().count();
  const auto knowledge = session.knowledge();
  // null when the session has no knowledge to report.
  reply["knowledge"] = knowledge ? Json(*knowledge) : Json();
  reply["said"] = said;
  reply["suspects"] = suspects;
  return jsonReply(reply);
}

Reply LabApi::compare(std::string_view body) {
  const auto request = decodeCompare(body);
  if (!request.value) return refusal(400, request.error);
  const solver::Board& board = request.value->board;
  if (const auto problem = strategyBoardProblem(board)) return refusal(400, *problem);
  const solver::Codes codes(board);
  std::optional<solver::CodeIndex> code;
  if (request.value->code) {
    const auto parsed = parseGuess(*request.value->code, board);
    if (!parsed.value) return refusal(400, "code: " + parsed.error);
    // parseGuess has accepted the code for this board, so indexOf is dereferenced without a check.
    code = static_cast<solver::CodeIndex>(*codes.indexOf(*parsed.value));
  }
  // The optimal strategy where compare shows it without a time limit.
  const auto leftOut = optimalLeftOutOfComparison(codes.size(), false);
  std::optional<SearchLimits> optimal;
  // When leftOut holds a note, optimal stays unset and the note is added to the reply instead.
  if (!leftOut) optimal = limits(codes.size());
  SearchSlots::Slot held;
  if (optimal || codes.size() > heavyCodes) {
    // Only a board of at most heavyCodes codes waits for a slot. A board of 4096 codes waits up to
    // ten seconds, while one of 4097 is refused at once when every slot is taken.
    held = slot(codes.size() <= heavyCodes);
    if (!held) return busy();
  }
  const unsigned seed = request.value->seed;
  if (code) {
    CodeComparison games = compareOnCode(codes, seed, *code, optimal);
    if (leftOut) games.notes.push_back(*leftOut);
    return {200, formatJson(games), "application/json", 0};
  }
  Comparison comparison = compareStrategies(codes, seed, JobsOption::plan(1), optimal);
  if (leftOut) comparison.notes.push_back(*leftOut);
  return {200, formatJson(comparison), "application/json", 0};
}

Reply LabApi::treeReply(const Parsed<TreeRequest>& request, bool page) {
  if (!request.value) return refusal(400, request.error);
  const solver::Board& board = request.value->board;
  if (const auto problem = strategyBoardProblem(board)) return refusal(400, *problem);
  const solver::Strategy strategy = request.value->strategy;
  const bool optimal = strategy == solver::Strategy::optimal;
  const std::size_t codeCount = board.codeCount();
  // Optimal on a board above quickOptimalCodes is long. Its JSON tree is refused and sent to
  // /api/search, but the page still runs the search, without waiting for a slot.
  const bool long_ = optimal && codeCount > quickOptimalCodes;
  if (long_ && !page) {
    return refusal(400, "optimal on " + boardWords(board) +
                            " is a long search: ask /api/search, which shows its progress and " +
                            "can be stopped");
  }
  SearchSlots::Slot held;
  if (optimal || codeCount > heavyCodes) {
    held = slot(!long_ && codeCount <= heavyCodes);
    if (!held) return busy();
  }
  const solver::Codes codes(board);
  SearchLimits searchLimits = limits(codeCount);
  // The request's guess limit overrides the one from limits().
  searchLimits.maxGuesses = request.value->maxGuesses;
  const StrategyTree found = strategyTree(codes, strategy, 1, searchLimits);
  const TreeReport report = reportOf(found, codes, strategy);
  if (page) return {200, lab::treePage(report), "text/html; charset=utf-8", 0};
  return {200, formatJson(report), "application/json", 0};
}

Reply LabApi::tree(std::string_view body) { return treeReply(decodeTree(body), false); }

Reply LabApi::treePage(const QueryFields& query) { return treeReply(decodeTree(query), true); }

Reply LabApi::showPage(const QueryFields& query) {
  const auto request = decodeShow(query);
  if (!request.value) return refusal(400, request.error);
  if (request.value->second) {
    return {200, htmlPage(showSecond(*request.value->second)), "text/html; charset=utf-8", 0};
  }
  const auto code = parseCode("code", *request.value->code);
  if (!code.value) return refusal(400, code.error);
  const unsigned seed = request.value->seed.value_or(seedOf(currentSecond()));
  return {200, htmlPage(showCode(*code.value, seed)), "text/html; charset=utf-8", 0};
}

LabApi::Search LabApi::search(std::string_view body) {
  const auto request = decodeTree(body);
  if (!request.value) return {refusal(400, request.error), nullptr};
  const solver::Board& board = request.value->board;
  if (request.value->strategy != solver::Strategy::optimal) {
    return {refusal(400, "strategy: a search is of the optimal strategy; ask /api/tree for " +
                             std::string(solver::nameOf(request.value->strategy))),
            nullptr};
  }
  if (const auto problem = strategyBoardProblem(board)) return {refusal(400, *problem), nullptr};
  // A search never waits for a slot: it is refused at once when all are taken.
  SearchSlots::Slot held = slot(false);
  if (!held) return {busy(), nullptr};
  SearchLimits searchLimits = limits(board.codeCount());
  searchLimits.maxGuesses = request.value->maxGuesses;
  // The slot moves into the job and stays taken as long as the job lives.
  auto job = std::make_shared<SearchJob>(board, searchLimits, std::move(held));
  const std::lock_guard lock(mutex_);
  // Expired jobs are dropped before adding, so the list holds only live jobs.
  std::erase_if(jobs_, [](const std::weak_ptr<SearchJob>& j) { return j.expired(); });
  jobs_.push_back(job);
  // A stop that came while the job started must reach it too.
  if (stopping_) job->stop();
  return {{}, std::move(job)};
}

void LabApi::stopAll() {
  // Set before taking the lock, so that slot() refuses new searches at once.
  stopping_ = true;
  const std::lock_guard lock(mutex_);
  for (const auto& weak : jobs_) {
    if (const auto job = weak.lock()) job->stop();
  }
}

}  // namespace codebreaker::lab
