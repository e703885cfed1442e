#include "lab/cluster/worker.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lab/text/stop_on_signals.hpp"
#include "solver/optimal/set_service.hpp"

namespace codebreaker::lab {

namespace {

// How long a process stays after a signal, for the leader to learn that it is there.
constexpr std::chrono::seconds answerAfterSignal{2};

// One open search: its tables, a thread per slot, and the answers waiting to be sent.
class Serving {
 public:
  explicit Serving(const SearchOpening& opening)
      : service_(opening.board, opening.options()), queues_(service_.slots()) {
    for (unsigned slot = 0; slot < service_.slots(); ++slot) {
      threads_.emplace_back([this, slot] { serve(slot); });
    }
  }
  ~Serving() {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    service_.stop();
    arrived_.notify_all();
  }
  Serving(const Serving&) = delete;
  Serving& operator=(const Serving&) = delete;

  [[nodiscard]] unsigned slots() const { return service_.slots(); }

  // Queues `task` for its slot; false when there is no such slot.
  bool add(SlotTask task) {
    if (task.slot >= queues_.size()) return false;
    {
      const std::lock_guard lock(mutex_);
      queues_[task.slot].push_back(std::move(task));
    }
    arrived_.notify_all();
    return true;
  }
  void stop() { service_.stop(); }
  // Waits at most `time` for an answer to come.
  void awaitAnswer(std::chrono::microseconds time) {
    std::unique_lock lock(mutex_);
    answered_.wait_for(lock, time, [this] { return !answers_.empty(); });
  }
  // The answers found since the last call, encoded.
  std::vector<std::string> answers() {
    const std::lock_guard lock(mutex_);
    return std::exchange(answers_, {});
  }

 private:
  void serve(unsigned slot) {
    for (;;) {
      SlotTask task;
      {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return ending_ || !queues_[slot].empty(); });
        if (ending_) return;
        task = std::move(queues_[slot].front());
        queues_[slot].pop_front();
      }
      std::string answer = encodeAnswer({task.ticket, service_.solve(slot, task.task)});
      {
        const std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
      }
      answered_.notify_one();
    }
  }

  solver::SetService service_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::condition_variable answered_;
  std::vector<std::deque<SlotTask>> queues_;  // per slot
  std::vector<std::string> answers_;
  bool ending_ = false;
  std::vector<std::jthread> threads_;  // last: they end before the rest goes
};

// The search being opened: its tables are built on a thread of their own, so that the process
// answers the leader meanwhile (a leader asking who is still there must not take a process
// building a large table for one gone).
class Opening {
 public:
  // Starts building the tables `bytes` describe; says to the leader at once when they are not
  // those of a search.
  Opening(Channel& channel, const std::string& bytes) {
    const std::optional<SearchOpening> opening = decodeOpening(bytes);
    if (!opening) {
      channel.send(0, MessageKind::refused, "the search it was sent is not one it knows");
      return;
    }
    building_ = std::async(std::launch::async,
                           [opening = *opening] { return std::make_unique<Serving>(opening); });
  }

  // The tables once built, told to the leader (ready, or refused and why); null before, or when
  // they could not be built.
  std::unique_ptr<Serving> take(Channel& channel) {
    if (!building_.valid() ||
        building_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return nullptr;
    }
    try {
      auto serving = building_.get();
      channel.send(0, MessageKind::ready, encodeCount(serving->slots()));
      return serving;
    } catch (const solver::MemoryShort& e) {
      channel.send(0, MessageKind::refused,
                   "the optimal search needs at least " + std::to_string(e.neededMegabytes) +
                       " MiB, more than --memory gives");
    } catch (const std::bad_alloc&) {
      channel.send(0, MessageKind::refused, "not enough memory for the search's tables");
    }
    return nullptr;
  }
  [[nodiscard]] bool pending() const { return building_.valid(); }

 private:
  std::future<std::unique_ptr<Serving>> building_;  // waited for when dropped
};

}  // namespace

int serveSearches(Channel& channel) {
  // mpirun signals every process when one ends or a person stops the run: this one stays a
  // moment to answer the leader, which keeps the search and says which process is gone, then
  // ends as the signal asks if the leader has not ended it first.
  const StopOnSignals signals;
  std::optional<std::chrono::steady_clock::time_point> signalled;
  std::optional<Opening> opening;
  std::unique_ptr<Serving> serving;
  Backoff backoff;
  for (;;) {
    if (signals.flag() && !signalled) signalled = std::chrono::steady_clock::now();
    if (signalled && std::chrono::steady_clock::now() - *signalled > answerAfterSignal) {
      channel.abandon();
      std::_Exit(128 + signals.signal());
    }
    bool busy = false;
    while (auto message = channel.receive(0)) {
      busy = true;
      switch (message->kind) {
        case MessageKind::open:
          serving.reset();
          opening.emplace(channel, message->bytes);
          break;
        case MessageKind::task:
          if (auto task = decodeTask(message->bytes); !task || !serving || !serving->add(*task)) {
            channel.send(0, MessageKind::refused, "a set it was sent is not one of its search");
          }
          break;
        case MessageKind::stop:
          if (serving) serving->stop();
          break;
        case MessageKind::close:
          opening.reset();
          serving.reset();
          break;
        case MessageKind::ping:
          channel.send(0, MessageKind::pong, {});
          break;
        case MessageKind::quit:
          opening.reset();
          serving.reset();
          channel.flush();
          return 0;
        default:
          break;
      }
    }
    if (opening && opening->pending()) {
      if ((serving = opening->take(channel))) busy = true;
      if (!opening->pending()) opening.reset();
    }
    if (serving) {
      for (std::string& answer : serving->answers()) {
        channel.send(0, MessageKind::answer, std::move(answer));
        busy = true;
      }
    }
    if (busy) {
      backoff.busy();
    } else if (serving) {
      serving->awaitAnswer(backoff.idle());
    } else {
      std::this_thread::sleep_for(backoff.idle());
    }
  }
}

}  // namespace codebreaker::lab
