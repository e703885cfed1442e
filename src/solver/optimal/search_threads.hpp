// Running one piece of the optimal search on several threads, each with a Searcher of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "solver/board/blocks.hpp"
#include "solver/optimal/optimal_search.hpp"

namespace codebreaker::solver {

// Calls `work(searcher)` on `jobs` threads, the calling one included, each with a Searcher of
// `shared`, and returns the nodes they searched. A failure in any thread (running out of memory)
// stops the run, so that the others return soon, and forEachBlock hands it to the caller once
// every thread has ended.
template <typename Work>
std::uint64_t searchOnThreads(const SearchShared& shared, unsigned jobs, const Work& work) {
  std::atomic<std::uint64_t> nodes{0};
  forEachBlock(jobs, jobs, [&](std::size_t, unsigned) {
    try {
      Searcher searcher(shared);
      work(searcher);
      nodes += searcher.nodes();
    } catch (...) {
      shared.stop.stop();
      throw;
    }
  });
  return nodes;
}

}  // namespace codebreaker::solver
