#include "lab/cluster/cluster_solvers.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "lab/text/counted.hpp"

namespace codebreaker::lab {

namespace {

// How long a process has to answer, after an interruption, before it is said to be gone.
constexpr std::chrono::milliseconds answerTime{300};
// The sets handed to each thread of another process at once.
constexpr unsigned setsPerThread = 2;

}  // namespace

ClusterSolvers::ClusterSolvers(Channel& channel) : channel_(channel) {}

ClusterSolvers::~ClusterSolvers() {
  closing_ = true;
  if (postOffice_.joinable()) postOffice_.join();
}

void ClusterSolvers::tellAll(MessageKind kind, const std::string& bytes) {
  for (int rank = 1; rank < channel_.size(); ++rank) channel_.send(rank, kind, bytes);
}

std::string ClusterSolvers::processWords(int rank) const {
  return "process " + std::to_string(rank) + " of " + std::to_string(channel_.size()) + " (on " +
         channel_.host(rank) + ")";
}

unsigned ClusterSolvers::open(const solver::Board& board, const solver::OptimalOptions& options,
                              solver::StopSignal& stop) {
  ++searches_;
  stop_ = &stop;
  interrupt_ = options.interrupt;
  stopSent_ = false;
  stopCause_.clear();
  slots_.clear();
  const std::string opening = encodeOpening(SearchOpening::of(board, options));
  tellAll(MessageKind::open, opening);
  // Every process answers once its tables are built.
  std::vector<std::optional<std::uint32_t>> ready(static_cast<std::size_t>(channel_.size()));
  std::string refusal;
  int answers = 0;
  Backoff backoff;
  while (answers < channel_.size() - 1) {
    if (interrupt_ != nullptr && *interrupt_) break;
    auto message = channel_.receive();
    if (!message) {
      std::this_thread::sleep_for(backoff.idle());
      continue;
    }
    backoff.busy();
    if (message->kind == MessageKind::ready) {
      ready.at(static_cast<std::size_t>(message->source)) = decodeCount(message->bytes);
      ++answers;
    } else if (message->kind == MessageKind::refused) {
      if (refusal.empty()) refusal = processWords(message->source) + ": " + message->bytes;
      ++answers;
    }
  }
  if (answers < channel_.size() - 1) {
    // Interrupted while the tables were built: a process may have ended. Those ready are there.
    release();
    for (int rank = 1; rank < channel_.size(); ++rank) {
      if (ready.at(static_cast<std::size_t>(rank)))
        pongs_.at(static_cast<std::size_t>(rank)) = true;
    }
    findSilent(std::chrono::steady_clock::now() + answerTime);
    return 0;
  }
  if (!refusal.empty()) {
    tellAll(MessageKind::close);
    throw std::runtime_error(refusal);
  }
  for (int rank = 1; rank < channel_.size(); ++rank) {
    const std::uint32_t count = ready.at(static_cast<std::size_t>(rank)).value_or(0);
    // Each of a process's threads gets its next set while it solves one: the time a set and its
    // answer take to travel is not time it waits.
    for (std::uint32_t local = 0; local < count; ++local) {
      for (unsigned queued = 0; queued < setsPerThread; ++queued) {
        slots_.push_back({rank, local, {}, false});
      }
    }
  }
  closing_ = false;
  released_ = false;
  postOffice_ = std::jthread([this] { runPostOffice(); });
  return static_cast<unsigned>(slots_.size());
}

std::unique_ptr<solver::SetSolver> ClusterSolvers::solver(unsigned k,
                                                          const solver::SearchShared& shared) {
  // Slots of one process share its memory of solved sets: named by the process's first slot.
  const int process = slots_.at(k).process;
  const auto first = std::find_if(slots_.begin(), slots_.end(),
                                  [&](const Slot& slot) { return slot.process == process; });
  return std::make_unique<solver::SlotSolver>(
      shared, [this, k](const solver::SetTask& task) { return exchange(k, task); }, &*first);
}

solver::SetAnswer ClusterSolvers::exchange(unsigned k, const solver::SetTask& task) {
  std::unique_lock lock(mutex_);
  Slot& slot = slots_.at(k);
  if (released_) return {};
  slot.answer.reset();
  slot.waiting = true;
  outbox_.emplace_back(slot.process, encodeTask({slot.local, k, task}));
  toSend_.notify_one();
  answered_.wait(lock, [&] { return slot.answer.has_value() || released_; });
  slot.waiting = false;
  // Released: a proven lower bound of nothing, as a search stopped at once would give.
  if (!slot.answer) return {};
  return std::move(*slot.answer);
}

void ClusterSolvers::runPostOffice() {
  Backoff backoff;
  while (!closing_) {
    bool busy = false;
    std::vector<std::pair<int, std::string>> outgoing;
    {
      const std::lock_guard lock(mutex_);
      outgoing.swap(outbox_);
    }
    for (auto& [to, bytes] : outgoing) {
      channel_.send(to, MessageKind::task, std::move(bytes));
      busy = true;
    }
    // The clock and the interrupt are read here too: every thread of the leader may be waiting
    // for another process.
    stop_->count(0);
    if (interrupt_ != nullptr && *interrupt_ && !released_) release();
    if (!stopSent_ && stop_->stopped()) {
      stopSent_ = true;
      if (!released_) tellAll(MessageKind::stop);
    }
    while (auto message = channel_.receive()) {
      take(*message);
      busy = true;
    }
    if (busy) {
      backoff.busy();
    } else {
      std::unique_lock lock(mutex_);
      toSend_.wait_for(lock, backoff.idle(), [this] { return !outbox_.empty(); });
    }
  }
}

void ClusterSolvers::take(const Channel::Message& message) {
  if (message.kind == MessageKind::pong) {
    pongs_.at(static_cast<std::size_t>(message.source)) = true;
    return;
  }
  if (message.kind == MessageKind::refused) {
    stopCause_ = processWords(message.source) + " refused a set: " + message.bytes;
    release();
    return;
  }
  if (message.kind != MessageKind::answer) return;
  std::optional<SlotAnswer> answer = decodeAnswer(message.bytes);
  if (!answer) {
    // Not a process of this program's version: the run cannot go on with it.
    stopCause_ = processWords(message.source) + " sent an answer that is not one";
    release();
    return;
  }
  const std::lock_guard lock(mutex_);
  if (answer->ticket < slots_.size()) {
    Slot& slot = slots_[answer->ticket];
    if (slot.process == message.source && slot.waiting) {
      slot.answer = std::move(answer->answer);
      answered_.notify_all();
    }
  }
}

void ClusterSolvers::release() {
  // Stopped first, so that no phase of the search takes a released slot's answer for a result.
  stop_->stop();
  {
    const std::lock_guard lock(mutex_);
    released_ = true;
    outbox_.clear();
  }
  answered_.notify_all();
  pongs_.assign(static_cast<std::size_t>(channel_.size()), false);
  tellAll(MessageKind::ping);
}

void ClusterSolvers::findSilent(std::chrono::steady_clock::time_point deadline) {
  Backoff backoff;
  auto answering = [this] {
    for (int rank = 1; rank < channel_.size(); ++rank) {
      if (!pongs_.at(static_cast<std::size_t>(rank))) return false;
    }
    return true;
  };
  while (!answering() && std::chrono::steady_clock::now() < deadline) {
    // Whatever a process sends says that it is there.
    if (auto message = channel_.receive()) {
      pongs_.at(static_cast<std::size_t>(message->source)) = true;
      backoff.busy();
    } else {
      std::this_thread::sleep_for(backoff.idle());
    }
  }
  std::vector<std::string> silent;
  for (int rank = 1; rank < channel_.size(); ++rank) {
    if (!pongs_.at(static_cast<std::size_t>(rank))) silent.push_back(processWords(rank));
  }
  if (silent.empty()) return;
  stopCause_ = silent.front();
  for (std::size_t k = 1; k < silent.size(); ++k) {
    stopCause_ += (k + 1 == silent.size() ? " and " : ", ") + silent[k];
  }
  stopCause_ += silent.size() == 1 ? " no longer answers" : " no longer answer";
}

void ClusterSolvers::close() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  toSend_.notify_one();
  if (!postOffice_.joinable()) return;  // open found the run interrupted
  postOffice_.join();
  if (released_) {
    findSilent(std::chrono::steady_clock::now() + answerTime);
    return;
  }
  tellAll(MessageKind::close);
}

void ClusterSolvers::quit() {
  tellAll(MessageKind::quit);
  if (!released_) {
    channel_.flush();
    return;
  }
  // A process gone never takes its message: the others get theirs, if they can, in a moment.
  const auto deadline = std::chrono::steady_clock::now() + answerTime;
  Backoff backoff;
  while (channel_.stillSending() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(backoff.idle());
    channel_.receive();
  }
  channel_.abandon();
}

}  // namespace codebreaker::lab
