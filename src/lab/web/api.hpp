// The web app's API: each request's reply, computed by the same functions the console's
// commands call, so that the browser and the console agree to the byte. It holds no session:
// every request carries the game so far (the moves and the seed). What it keeps between
// requests is bounded: the strategies' tools of a few boards, the optimal trees of a few small
// boards, and the searches that run now.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lab/batch/strategy_trees.hpp"
#include "lab/options/search_options.hpp"
#include "lab/text/parsed.hpp"
#include "lab/web/requests.hpp"
#include "lab/web/search_job.hpp"
#include "lab/web/search_slots.hpp"
#include "lab/web/tool_shelf.hpp"
#include "solver/board/decision_tree.hpp"
#include "solver/optimal/optimal.hpp"

namespace codebreaker::lab {

struct ApiSettings {
  unsigned jobs = 1;                           // threads of each optimal search
  double timeLimitSeconds = defaultTimeLimit;  // every optimal search stops by then
  unsigned searches = 1;                       // searches that may run at once
  // Of each optimal search, as the console's default: room for the table of any board the
  // strategies play.
  std::size_t memoryMegabytes = solver::OptimalOptions::defaultMemoryMegabytes;
};

// An answer to a request: a status, a body and its type.
struct Reply {
  int status = 200;
  std::string body;
  std::string type = "application/json";
  int retryAfterSeconds = 0;  // for 503: when to try again
};

// 4xx or 503 with {"error": message}.
Reply refusal(int status, std::string_view message);

// Boards above this many codes make compare and tree costly: each takes a search slot.
inline constexpr std::size_t heavyCodes = 4096;

class LabApi {
 public:
  explicit LabApi(const ApiSettings& settings);

  // POST /api/play: a person's guesses against the code hidden by a seed.
  Reply play(std::string_view body);
  // POST /api/solve: a strategy's guesses given the person's answers.
  Reply solve(std::string_view body);
  // POST /api/compare: exactly compare --json.
  Reply compare(std::string_view body);
  // POST /api/tree: exactly tree STRATEGY --json; the long searches go to search().
  Reply tree(std::string_view body);
  // GET /show.html: exactly show --html -.
  Reply showPage(const QueryFields& query);
  // GET /tree.html: exactly tree STRATEGY --html -.
  Reply treePage(const QueryFields& query);

  // POST /api/search: a running search whose lines the caller sends, or the refusal.
  struct Search {
    Reply refusal;
    std::shared_ptr<SearchJob> job;
  };
  Search search(std::string_view body);

  // Stops every search now and refuses later ones: the server is stopping.
  void stopAll();

  [[nodiscard]] ToolShelf& shelf() { return shelf_; }

 private:
  // The tree of a request, or the refusal; `page` for the printable page.
  Reply treeReply(const Parsed<TreeRequest>& request, bool page);
  // The optimal tree of a small board, from the cache or searched.
  Parsed<std::shared_ptr<const solver::DecisionTree>> optimalTree(const solver::Codes& codes);
  // A search slot for a search that takes moments (waiting a little for one) or not.
  SearchSlots::Slot slot(bool wait);
  [[nodiscard]] SearchLimits limits(std::size_t codes) const;
  [[nodiscard]] Reply busy() const;

  ApiSettings settings_;
  std::atomic<bool> stopping_{false};
  SearchSlots slots_;
  ToolShelf shelf_;
  std::mutex mutex_;  // guards what follows
  std::vector<std::pair<solver::Board, std::shared_ptr<const solver::DecisionTree>>> optimalTrees_;
  std::vector<std::weak_ptr<SearchJob>> jobs_;
};

}  // namespace codebreaker::lab
