// Processes beyond this one that solve sets of an optimal search (over MPI, say), each with the
// same board's tables of its own. The search hands them the sets of its phases as it hands them
// to its own threads, one set at a time per slot, and takes their answers as its threads' own: a
// set's optimum is the same wherever it is solved, so the strategy found does not depend on
// where its sets were solved, and what another process proves of a set comes back with the
// entries its writer needs (Searcher::solvedEntries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "solver/board/board.hpp"
#include "solver/optimal/optimal_search.hpp"
#include "solver/optimal/set_service.hpp"
#include "solver/optimal/set_solver.hpp"

namespace codebreaker::solver {

struct OptimalOptions;

class RemoteSolvers {
 public:
  RemoteSolvers() = default;
  virtual ~RemoteSolvers() = default;
  RemoteSolvers(const RemoteSolvers&) = delete;
  RemoteSolvers& operator=(const RemoteSolvers&) = delete;

  // Readies the processes for a search of `board` within `options` (maximum of guesses, memory,
  // their threads), stopped with `stop`; returns the number of sets they take at once, the
  // slots (a process may queue a set for a thread busy with another). May throw (a process that
  // cannot hold the board's tables).
  virtual unsigned open(const Board& board, const OptimalOptions& options, StopSignal& stop) = 0;
  // The solver of slot `k` for one phase of the search, used by one thread at a time: the
  // entries of the sets it solves go into shared.cache, its nodes count in shared.stop.
  virtual std::unique_ptr<SetSolver> solver(unsigned k, const SearchShared& shared) = 0;
  // The search is over, finished or stopped: the processes drop its tables.
  virtual void close() = 0;
  // What stopped the last search when one of the processes did (it ended, say), in words that
  // follow "stopped: "; empty otherwise.
  [[nodiscard]] virtual std::string stopCause() const { return {}; }
};

// The solver of one remote slot: it hands each set over through `exchange`, which returns the
// slot's answer (SetService::solve's, in the other process), and takes the answer as a
// Searcher's own: its entries go into the search's memory and its nodes count toward the run's
// node limit. A small set takes less to solve than to send and answer: it solves those itself,
// with a Searcher of this process.
class SlotSolver final : public SetSolver {
 public:
  using Exchange = std::function<SetAnswer(const SetTask&)>;
  // The sets handed over by default: those of this many codes or more.
  static constexpr std::size_t handedFrom = 48;

  // `memory` names the other process's memory of solved sets; sets of fewer than `handed` codes
  // are solved here.
  SlotSolver(const SearchShared& shared, Exchange exchange, const void* memory,
             std::size_t handed = handedFrom)
      : shared_(shared), exchange_(std::move(exchange)), memory_(memory), handed_(handed) {}

  SetResult solve(std::span<const ShortIndex> set, Budget budget, Total limit) override;
  void limitNodes(std::uint64_t budget) override { nodeBudget_ = budget; }
  [[nodiscard]] bool budgetSpent() const override { return budgetSpent_; }
  [[nodiscard]] std::uint64_t nodes() const override { return nodes_; }
  [[nodiscard]] const void* memory() const override { return memory_; }

 private:
  const SearchShared& shared_;
  Exchange exchange_;
  const void* memory_;
  std::size_t handed_;
  std::optional<Searcher> local_;  // made on first use
  std::uint64_t nodeBudget_ = 0;
  bool budgetSpent_ = false;
  std::uint64_t nodes_ = 0;
};

// Who solves the sets of a phase of the search: this process's threads and the slots of other
// processes.
struct SearchCrew {
  unsigned jobs = 1;
  RemoteSolvers* remote = nullptr;
  unsigned remoteSlots = 0;
};

}  // namespace codebreaker::solver
