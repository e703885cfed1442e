// Running one piece of the optimal search on several threads, each with a Searcher of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/optimal/optimal_search.hpp"

namespace codebreaker::solver {

// Calls `work(searcher)` on `jobs` threads, the calling one included, each with a Searcher of
// `shared`, and returns the nodes they searched. The first failure of any thread (running out of
// memory) stops the run, so that the others return soon, and is rethrown once every thread has
// ended: an exception must not leave a thread.
template <typename Work>
std::uint64_t searchOnThreads(const SearchShared& shared, unsigned jobs, const Work& work) {
  std::atomic<std::uint64_t> nodes{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  const auto guarded = [&](const auto& body) {
    try {
      body();
    } catch (...) {
      shared.stop.stop();
      const std::lock_guard lock(failureMutex);
      if (!failure) failure = std::current_exception();
    }
  };
  const auto search = [&] {
    guarded([&] {
      Searcher searcher(shared);
      work(searcher);
      nodes += searcher.nodes();
    });
  };
  {
    std::vector<std::jthread> threads;
    guarded([&] {
      for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(search);
    });
    search();
  }
  if (failure) std::rethrow_exception(failure);
  return nodes;
}

}  // namespace codebreaker::solver
