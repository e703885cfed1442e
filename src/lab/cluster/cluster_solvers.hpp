// The other processes of an MPI run as the optimal search's remote solvers, seen from the
// leading process (rank 0).
//
// While a search is open, one thread of its own, the post office, holds the channel: it sends
// the sets the slots' threads hand over, gives each slot its answer, tells every process once
// the run stops (a time or node limit), and sleeps a little when nothing comes. A run
// interrupted by a signal may have lost a process (mpirun signals the others when one ends):
// the post office then releases the waiting slots at once, so that the leader keeps what it
// has, and asks every process whether it is still there, to say which one is not.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lab/cluster/channel.hpp"
#include "solver/optimal/remote.hpp"

namespace codebreaker::lab {

class ClusterSolvers final : public solver::RemoteSolvers {
 public:
  // The processes of `channel`'s run beyond this one, which must be the leader.
  explicit ClusterSolvers(Channel& channel);
  ~ClusterSolvers() override;
  ClusterSolvers(const ClusterSolvers&) = delete;
  ClusterSolvers& operator=(const ClusterSolvers&) = delete;

  unsigned open(const solver::Board& board, const solver::OptimalOptions& options,
                solver::StopSignal& stop) override;
  std::unique_ptr<solver::SetSolver> solver(unsigned k,
                                            const solver::SearchShared& shared) override;
  void close() override;

  // What stopped the last search when a process of the run did, in words that follow
  // "stopped: " ("process 2 of 3 (on node7) no longer answers"); empty otherwise.
  [[nodiscard]] std::string stopCause() const override { return stopCause_; }

  // The searches opened so far.
  [[nodiscard]] unsigned searches() const { return searches_; }
  // True once a search was interrupted: the processes may not all be there to end with.
  [[nodiscard]] bool interrupted() const { return released_; }
  // Tells every process that the program ends. After an interruption nothing is waited for.
  void quit();

 private:
  struct Slot {
    int process = 0;          // its rank
    std::uint32_t local = 0;  // its number in that process
    std::optional<solver::SetAnswer> answer;
    bool waiting = false;
  };

  solver::SetAnswer exchange(unsigned k, const solver::SetTask& task);
  void runPostOffice();
  void take(const Channel::Message& message);
  void release();
  // Asks every process to answer; those silent at `deadline` are named in stopCause_.
  void findSilent(std::chrono::steady_clock::time_point deadline);
  [[nodiscard]] std::string processWords(int rank) const;
  // Sends `kind` with `bytes` to every process but this one.
  void tellAll(MessageKind kind, const std::string& bytes = {});

  Channel& channel_;

  solver::StopSignal* stop_ = nullptr;
  const std::atomic<bool>* interrupt_ = nullptr;
  std::vector<Slot> slots_;
  std::vector<std::pair<int, std::string>> outbox_;  // (to, task)
  std::mutex mutex_;                                 // guards slots_, outbox_, released_
  std::condition_variable answered_;
  std::condition_variable toSend_;  // the post office's
  std::atomic<bool> closing_{false};
  bool stopSent_ = false;    // post office's
  bool released_ = false;    // the slots were released after an interruption
  std::vector<bool> pongs_;  // per rank, after an interruption
  std::string stopCause_;
  unsigned searches_ = 0;
  std::jthread postOffice_;
};

}  // namespace codebreaker::lab
