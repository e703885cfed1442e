// Running one phase of the optimal search on several threads, each with a solver of its own: a
// Searcher, or a slot of another process.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

#include "solver/board/blocks.hpp"
#include "solver/optimal/optimal_search.hpp"
#include "solver/optimal/remote.hpp"

namespace codebreaker::solver {

// The threads to search with for `jobs` (0: one per core).
inline unsigned threadCount(unsigned jobs) {
  return jobs != 0 ? jobs : std::max(1U, std::thread::hardware_concurrency());
}

// Calls `work(solver)` on crew.jobs threads, the calling one included, each with a Searcher of
// `shared`, and on a thread more for each remote slot, with that slot's solver; returns the
// nodes they searched. A failure in any thread (running out of memory) stops the run, so that
// the others return soon, and forEachBlock hands it to the caller once every thread has ended.
template <typename Work>
std::uint64_t searchOnThreads(const SearchShared& shared, const SearchCrew& crew,
                              const Work& work) {
  std::atomic<std::uint64_t> nodes{0};
  const unsigned local = crew.jobs;
  const unsigned all = local + (crew.remote != nullptr ? crew.remoteSlots : 0);
  forEachBlock(all, all, [&](std::size_t k, unsigned) {
    try {
      if (k < local) {
        Searcher searcher(shared);
        work(static_cast<SetSolver&>(searcher));
        nodes += searcher.nodes();
      } else {
        const std::unique_ptr<SetSolver> solver =
            crew.remote->solver(static_cast<unsigned>(k - local), shared);
        work(*solver);
        nodes += solver->nodes();
      }
    } catch (...) {
      shared.stop.stop();
      throw;
    }
  });
  return nodes;
}

}  // namespace codebreaker::solver
