// Google Benchmark timings of the optimal search's hot spots (the summary of every guess's
// answers on a set) and of whole searches of small boards. Run by hand on a Release build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "solver/counting/answer_counts.hpp"
#include "solver/counting/answer_grid.hpp"
#include "solver/optimal/optimal.hpp"
#include "solver/strategies/greedy_tree.hpp"

namespace {

using codebreaker::solver::AnswerGrid;
using codebreaker::solver::Board;
using codebreaker::solver::Codes;
using codebreaker::solver::ShortIndex;

// Every guess's answers on the first `size` codes spread evenly over the board.
void summarise(benchmark::State& state, Board board) {
  const Codes codes(board);
  const AnswerGrid grid(codes);
  const auto size = static_cast<std::size_t>(state.range(0));
  std::vector<ShortIndex> set;
  for (std::size_t c = 0; c < codes.size() && set.size() < size; c += codes.size() / size) {
    set.push_back(static_cast<ShortIndex>(c));
  }
  std::vector<std::uint8_t> summary(codes.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(codebreaker::solver::summariseAnswers(grid, set, summary));
  }
  // Items: pairs of a guess and a code scored.
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(set.size() * codes.size()));
}
BENCHMARK_CAPTURE(summarise, board4x6, Board{4, 6, true})->Arg(10)->Arg(100);
BENCHMARK_CAPTURE(summarise, board4x10nr, Board{4, 10, false})->Arg(10)->Arg(100);
BENCHMARK_CAPTURE(summarise, board5x6, Board{5, 6, true})->Arg(10)->Arg(100);

// The look-ahead tree whose total the search starts from, on the whole board.
void lookAheadStart(benchmark::State& state, Board board) {
  const Codes codes(board);
  const AnswerGrid grid(codes);
  for (auto _ : state) {
    state.counters["total"] = static_cast<double>(codebreaker::solver::greedyTree(grid).total);
  }
}
BENCHMARK_CAPTURE(lookAheadStart, board4x6, Board{4, 6, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lookAheadStart, board4x8, Board{4, 8, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lookAheadStart, board4x10nr, Board{4, 10, false})->Unit(benchmark::kMillisecond);

// A whole proved search: `jobs` threads, at most `maxGuesses` guesses a code (0: any), and the
// shortcuts (symmetry, memory of solved sets) on or off.
void search(benchmark::State& state, Board board, unsigned jobs, std::int32_t maxGuesses,
            bool shortcuts) {
  const Codes codes(board);
  codebreaker::solver::OptimalOptions options;
  options.jobs = jobs;
  options.maxGuesses = maxGuesses;
  options.settings.symmetry = shortcuts;
  options.settings.cache = shortcuts;
  for (auto _ : state) {
    const auto result = codebreaker::solver::findOptimal(codes, options);
    benchmark::DoNotOptimize(result.upperBound);
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.counters["total"] = static_cast<double>(result.upperBound);
  }
}
BENCHMARK_CAPTURE(search, board4x5, Board{4, 5, true}, 1, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, board4x5_plain, Board{4, 5, true}, 1, 0, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, board5x4, Board{5, 4, true}, 1, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, board4x6, Board{4, 6, true}, 1, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, board4x6_jobs2, Board{4, 6, true}, 2, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(search, board4x6_max5_jobs2, Board{4, 6, true}, 2, 5, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(search, board4x6_plain, Board{4, 6, true}, 1, 0, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// How the search grows with the board, on one job (its nodes are then the same on every run):
// the figures the cluster's estimates start from. 4 x 9 and 5 x 6 take about a quarter of an
// hour and an hour.
BENCHMARK_CAPTURE(search, growth4x6, Board{4, 6, true}, 1, 0, true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(search, growth5x5, Board{5, 5, true}, 1, 0, true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(search, growth4x7, Board{4, 7, true}, 1, 0, true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(search, growth4x8, Board{4, 8, true}, 1, 0, true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(search, growth4x9, Board{4, 9, true}, 1, 0, true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(search, growth5x6, Board{5, 6, true}, 1, 0, true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// What a budget of searched nodes buys on a board the search does not finish at once: the
// bounds it reports (counters `upper` and `lower`), which more nodes only ever close in.
void anytime(benchmark::State& state, Board board) {
  const Codes codes(board);
  codebreaker::solver::OptimalOptions options;
  options.nodeLimit = static_cast<std::uint64_t>(state.range(0));
  for (auto _ : state) {
    const auto result = codebreaker::solver::findOptimal(codes, options);
    state.counters["upper"] = static_cast<double>(result.upperBound);
    state.counters["lower"] = static_cast<double>(result.lowerBound);
    state.counters["start"] = static_cast<double>(result.startTotal);
  }
}
BENCHMARK_CAPTURE(anytime, board5x5, Board{5, 5, true})
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The table of answers between every two codes, on one thread and on two.
void answerTable(benchmark::State& state, Board board) {
  const Codes codes(board);
  for (auto _ : state) {
    const AnswerGrid grid(codes, static_cast<unsigned>(state.range(0)));
    benchmark::DoNotOptimize(grid.at(1, 2));
  }
}
BENCHMARK_CAPTURE(answerTable, board4x10, Board{4, 10, true})
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(answerTable, board5x8, Board{5, 8, true})
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
