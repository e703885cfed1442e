// The web app under load (`codebreaker-lab serve`): 64 clients, each on a connection of its own
// kept open, play whole games of random codes through POST /api/solve (the entropy strategy, on
// 4 x 8 and on 5 x 8 in turn): each sends the answers so far, scores the guess it gets against
// its own hidden code, and sends the answers again with that one added, until the reply says
// "solved". After each game a client fetches the app's shell and script, as a browser would.
// The server is the lab's own (LabServer, 127.0.0.1, any free port) in this process, with the
// settings of `serve`; the clients are HTTP clients of the same library, on the same cores.
//
// serveSolveGames: the yardstick is the same steps (the same request bodies) computed
// in-process by calling LabApi::solve on two threads, one per core, in the same run; then on 64
// threads, to tell the cost of the concurrency from that of HTTP. Counters: steps per second
// each way and their ratio, CPU time per step, p50 and p99 per kind of request (a step on 4 x 8,
// on 5 x 8, a static page), errors (any reply but 200, or a game that does not end solved).
// serveMemory: the same load until 100,000 requests are answered, the process's resident memory
// read after every 10,000th (first, last, least and most).
//
// Run it by hand on a Release build, e.g. codebreaker_serve_bench
// --benchmark_filter=serveSolveGames --benchmark_repetitions=3 (about 10 s a run), and
// --benchmark_filter=serveMemory (about 3 minutes).

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "lab/web/server.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int clients = 64;
constexpr int inProcessThreads = 2;

struct BoardSpec {
  std::string_view name;
  int pegs;
  int colours;
};
constexpr std::array<BoardSpec, 2> boards = {{{"4x8", 4, 8}, {"5x8", 5, 8}}};

// What a request is, for its latencies: a step of a game on either board, or a static page.
enum Kind : std::size_t { solve4x8, solve5x8, page, kinds };
constexpr std::array<const char*, kinds> kindNames = {"solve4x8", "solve5x8", "static"};

struct Game {
  std::size_t board;  // in `boards`
  std::vector<int> code;
};

// The games of a client, one after another: boards in turn (the even clients start on 4 x 8,
// the odd ones on 5 x 8, so that both are played all the time), codes drawn from the client's
// own seed.
class Games {
 public:
  explicit Games(int client)
      : draws_(static_cast<std::uint32_t>(client) + 1), board_(static_cast<std::size_t>(client)) {}

  Game next() {
    Game game{board_++ % boards.size(), {}};
    std::uniform_int_distribution<int> colour(1, boards[game.board].colours);
    for (int p = 0; p < boards[game.board].pegs; ++p) game.code.push_back(colour(draws_));
    return game;
  }

 private:
  std::mt19937 draws_;
  std::size_t board_;
};

// The answer to `guess` ("1234") for `code`: exact hits, then colours in the wrong place.
std::string answerText(std::string_view guess, const std::vector<int>& code) {
  std::array<int, 11> inGuess{};
  std::array<int, 11> inCode{};
  int exact = 0;
  for (std::size_t p = 0; p < code.size(); ++p) {
    const int colour = guess[p] == '0' ? 10 : guess[p] - '0';
    exact += colour == code[p] ? 1 : 0;
    ++inGuess[static_cast<std::size_t>(colour)];
    ++inCode[static_cast<std::size_t>(code[p])];
  }
  int shared = 0;
  for (std::size_t c = 1; c < inCode.size(); ++c) shared += std::min(inGuess[c], inCode[c]);
  return std::to_string(exact) + " " + std::to_string(shared - exact);
}

// The text of a string field of a reply, its key given as `"name":"`, read as a client of the
// API would read it cheaply: the server writes compact JSON, codes and states need no escapes,
// and the reply's own guess and state come after its moves.
std::string_view textOf(std::string_view reply, std::string_view key) {
  const std::size_t at = reply.rfind(key);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + key.size();
  return reply.substr(start, reply.find('"', start) - start);
}

// What one client, or one in-process thread, saw: latencies in microseconds per kind, steps
// answered and requests that failed.
struct Tally {
  std::array<std::vector<double>, kinds> micros;
  std::size_t steps = 0;
  std::size_t errors = 0;

  // Room for `count` latencies of each kind, its memory touched now, so that recording them
  // later does not grow the process.
  void prepare(std::size_t count) {
    for (std::vector<double>& kind : micros) {
      kind.resize(count);
      kind.clear();
    }
  }

  void add(const Tally& other) {
    for (std::size_t k = 0; k < kinds; ++k) {
      micros[k].insert(micros[k].end(), other.micros[k].begin(), other.micros[k].end());
    }
    steps += other.steps;
    errors += other.errors;
  }
};

// The reply body of a request, or nothing when it failed.
using Ask = std::function<std::optional<std::string>(const std::string& body)>;

double microsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Plays `game` to its end, a request per step; a failed or odd step ends it as an error.
void play(const Game& game, const Ask& ask, Tally& tally, const std::function<void()>& counted) {
  const BoardSpec& board = boards[game.board];
  std::string answers;
  for (int step = 0; step < 30; ++step) {
    const std::string body = R"({"board":")" + std::string(board.name) +
                             R"(","repeats":true,"strategy":"entropy","answers":[)" + answers +
                             "]}";
    const Clock::time_point start = Clock::now();
    const std::optional<std::string> reply = ask(body);
    tally.micros[game.board == 0 ? solve4x8 : solve5x8].push_back(microsSince(start));
    counted();
    if (!reply) {
      ++tally.errors;
      return;
    }
    ++tally.steps;
    const std::string_view state = textOf(*reply, R"("state":")");
    if (state == "solved") return;
    const std::string_view guess = textOf(*reply, R"("guess":")");
    if (state != "asking" || guess.size() != static_cast<std::size_t>(board.pegs)) {
      ++tally.errors;
      return;
    }
    answers += (answers.empty() ? "\"" : ",\"") + answerText(guess, game.code) + "\"";
  }
  ++tally.errors;  // no game of these boards takes 30 guesses
}

// The server of the benchmark, serving on a thread of its own while it lives.
class Served {
 public:
  Served() : server_(settings()) {
    if (const auto problem = server_.bind()) throw std::runtime_error(*problem);
    thread_ = std::thread([this] { server_.run(); });
  }
  Served(const Served&) = delete;
  Served& operator=(const Served&) = delete;
  ~Served() {
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] int port() const { return server_.port(); }
  codebreaker::lab::LabApi& api() { return server_.api(); }

 private:
  static codebreaker::lab::ServeSettings settings() {
    codebreaker::lab::ServeSettings settings;
    settings.port = 0;
    return settings;
  }
  codebreaker::lab::LabServer server_;
  std::thread thread_;
};

// A client of the server on one connection kept open.
class Client {
 public:
  explicit Client(int port) : http_("127.0.0.1", port) {
    http_.set_keep_alive(true);
    // As browsers do: a request's headers and body go out at once, not a delayed ACK apart.
    http_.set_tcp_nodelay(true);
    http_.set_read_timeout(60, 0);
  }
  std::optional<std::string> post(const char* path, const std::string& body) {
    auto result = http_.Post(path, body, "application/json");
    if (!result || result->status != 200) return std::nullopt;
    return std::move(result->body);
  }
  bool get(const char* path) {
    const auto result = http_.Get(path);
    return result && result->status == 200 && !result->body.empty();
  }

 private:
  httplib::Client http_;
};

// A browser's page load after a game: the shell and its script.
void fetchPages(Client& client, Tally& tally, const std::function<void()>& counted) {
  for (const char* path : {"/", "/app.js"}) {
    const Clock::time_point start = Clock::now();
    const bool fetched = client.get(path);
    tally.micros[page].push_back(microsSince(start));
    counted();
    if (!fetched) ++tally.errors;
  }
}

// Runs `work(i)` for i from 0 to count - 1, each on a thread of its own, all at once.
template <typename Work>
void onThreads(int count, const Work& work) {
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) threads.emplace_back(work, i);
  for (std::thread& thread : threads) thread.join();
}

Tally sum(const std::vector<Tally>& tallies) {
  Tally all;
  for (const Tally& tally : tallies) all.add(tally);
  return all;
}

// Every client, on a thread and a connection of its own, plays games and fetches the pages
// after each while `more(games it has played)`; `counted` after every request. Each client
// makes room for `records` latencies of each kind first.
Tally overHttp(int port, const std::function<bool(int)>& more, const std::function<void()>& counted,
               std::size_t records = 0) {
  std::vector<Tally> tallies(clients);
  onThreads(clients, [&](int c) {
    Client client(port);
    const Ask ask = [&client](const std::string& body) { return client.post("/api/solve", body); };
    Tally& tally = tallies[static_cast<std::size_t>(c)];
    tally.prepare(records);
    Games games(c);
    for (int played = 0; more(played); ++played) {
      play(games.next(), ask, tally, counted);
      fetchPages(client, tally, counted);
    }
  });
  return sum(tallies);
}

// The same games, their steps computed by the API in this process on `threadCount` threads,
// the clients' games shared out among them.
Tally inProcess(codebreaker::lab::LabApi& api, int threadCount, int gamesEach) {
  std::vector<Tally> tallies(static_cast<std::size_t>(threadCount));
  const Ask ask = [&api](const std::string& body) -> std::optional<std::string> {
    auto reply = api.solve(body);
    if (reply.status != 200) return std::nullopt;
    return std::move(reply.body);
  };
  onThreads(threadCount, [&](int t) {
    for (int c = t; c < clients; c += threadCount) {
      Games games(c);
      for (int g = 0; g < gamesEach; ++g) {
        play(games.next(), ask, tallies[static_cast<std::size_t>(t)], [] {});
      }
    }
  });
  return sum(tallies);
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The wall-clock time of a run, and the CPU time of every thread of the process in it.
struct Spent {
  double wall = 0;
  double cpu = 0;
};

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <typename Run>
Tally timed(Spent& spent, const Run& run) {
  const Clock::time_point start = Clock::now();
  const double cpu = processCpuSeconds();
  Tally tally = run();
  spent = {secondsSince(start), processCpuSeconds() - cpu};
  return tally;
}

// Throughput and latency: the same games in-process on two threads (the yardstick), in-process
// on 64 threads (what the concurrency alone costs), then over HTTP. Argument: games per client,
// half of them on each board.
void serveSolveGames(benchmark::State& bench) {
  const int gamesEach = static_cast<int>(bench.range(0));
  Served served;
  codebreaker::lab::LabApi& api = served.api();
  // The strategies' tools of both boards built once, as a running server has them.
  inProcess(api, 1, 2);
  for (auto _ : bench) {
    Spent local;
    Spent crowd;
    Spent http;
    const Tally localTally =
        timed(local, [&] { return inProcess(api, inProcessThreads, gamesEach); });
    const Tally crowdTally = timed(crowd, [&] { return inProcess(api, clients, gamesEach); });
    const Tally httpTally = timed(http, [&] {
      return overHttp(
          served.port(), [gamesEach](int played) { return played < gamesEach; }, [] {});
    });
    bench.SetIterationTime(http.wall);

    const auto steps = static_cast<double>(localTally.steps);
    bench.counters["steps"] = steps;
    bench.counters["stepsHttp/s"] = static_cast<double>(httpTally.steps) / http.wall;
    bench.counters["stepsInProcess/s"] = steps / local.wall;
    bench.counters["stepsInProcess64/s"] = static_cast<double>(crowdTally.steps) / crowd.wall;
    bench.counters["ratio"] = local.wall / http.wall * static_cast<double>(httpTally.steps) / steps;
    // CPU time per step, of every thread: over HTTP the clients' and the pages' too.
    bench.counters["cpuMsPerStepHttp"] = http.cpu * 1000 / static_cast<double>(httpTally.steps);
    bench.counters["cpuMsPerStepInProcess"] = local.cpu * 1000 / steps;
    bench.counters["coresBusyHttp"] = http.cpu / http.wall;
    // A step one run took and another did not is an error too.
    const auto differ = [](std::size_t a, std::size_t b) { return a > b ? a - b : b - a; };
    bench.counters["errors"] = static_cast<double>(
        httpTally.errors + localTally.errors + crowdTally.errors +
        differ(httpTally.steps, localTally.steps) + differ(crowdTally.steps, localTally.steps));
    for (std::size_t k = 0; k < kinds; ++k) {
      const std::string name = kindNames[k];
      bench.counters[name + "P50ms"] = percentile(httpTally.micros[k], 0.5) / 1000;
      bench.counters[name + "P99ms"] = percentile(httpTally.micros[k], 0.99) / 1000;
      if (k != page) {
        bench.counters[name + "InProcessP50ms"] = percentile(localTally.micros[k], 0.5) / 1000;
      }
    }
  }
}

// The resident memory of this process, server and clients, in MiB.
double residentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

// The server's memory over the same load: the games go on until `requests` requests are
// answered, and the resident memory is read after every 10,000th.
void serveMemory(benchmark::State& bench) {
  const auto requests = static_cast<std::size_t>(bench.range(0));
  constexpr std::size_t every = 10000;
  Served served;
  for (auto _ : bench) {
    std::atomic<std::size_t> answered{0};
    std::mutex mutex;
    std::vector<std::pair<std::size_t, double>> taken;  // after so many requests, MiB
    const auto counted = [&] {
      const std::size_t count = ++answered;
      if (count % every != 0) return;
      const double resident = residentMiB();
      const std::lock_guard lock(mutex);
      taken.emplace_back(count, resident);
    };
    // Each client plays games until the requests are answered, its latencies recorded in
    // memory it holds from the start (it makes about 1,600 requests), so that the readings
    // move with the server's memory alone.
    const Clock::time_point start = Clock::now();
    const Tally all = overHttp(
        served.port(), [&](int) { return answered < requests; }, counted, 2 * requests / clients);
    bench.SetIterationTime(secondsSince(start));
    std::sort(taken.begin(), taken.end());
    std::vector<double> samples;
    samples.reserve(taken.size());
    for (const auto& [count, resident] : taken) samples.push_back(resident);
    bench.counters["requests"] = static_cast<double>(answered);
    bench.counters["errors"] = static_cast<double>(all.errors);
    bench.counters["rssFirstMiB"] = samples.empty() ? 0 : samples.front();
    bench.counters["rssLastMiB"] = samples.empty() ? 0 : samples.back();
    bench.counters["rssMaxMiB"] =
        samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
    bench.counters["rssMinMiB"] =
        samples.empty() ? 0 : *std::min_element(samples.begin(), samples.end());
    bench.counters["pageP99ms"] = percentile(all.micros[page], 0.99) / 1000;
  }
}

BENCHMARK(serveSolveGames)
    ->Arg(4)
    ->ArgName("gamesPerClient")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(serveMemory)
    ->Arg(100000)
    ->ArgName("requests")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
