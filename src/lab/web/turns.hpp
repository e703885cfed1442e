// Turns at the cores: at most `width` holders at once, served in the order they came. A game's
// steps take the cores' time while pages take almost none; letting every request compute at
// once would make a page wait behind all of them, and a semaphore would serve its waiters in no
// order, so that some steps would wait far longer than the rest.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace codebreaker::lab {

class Turns {
 public:
  explicit Turns(unsigned width) : width_(width == 0 ? 1 : width) {}

  // Those who wait for a turn now.
  [[nodiscard]] std::size_t waiting() {
    const std::lock_guard lock(mutex_);
    return waiting_.size();
  }

  // A turn while it lives.
  class Turn {
   public:
    explicit Turn(Turns& turns) : turns_(turns) { turns_.enter(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() { turns_.leave(); }

   private:
    Turns& turns_;
  };

 private:
  // One who waits for a turn, woken alone when it comes: waking every waiter at each turn's
  // end would switch through all of them for the one that goes on.
  struct Waiter {
    std::condition_variable called;
    bool admitted = false;
  };

  void enter() {
    std::unique_lock lock(mutex_);
    if (inside_ < width_ && waiting_.empty()) {
      ++inside_;
      return;
    }
    Waiter waiter;
    // The line holds it only while it waits: leave() takes it off before it is admitted, and
    // it returns only once admitted.
    // cppcheck-suppress danglingLifetime
    waiting_.push_back(&waiter);
    waiter.called.wait(lock, [&waiter] { return waiter.admitted; });
  }
  void leave() {
    const std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
      --inside_;
      return;
    }
    // The turn passes to the first in line, who counts as inside from now on.
    Waiter* next = waiting_.front();
    waiting_.pop_front();
    next->admitted = true;
    next->called.notify_one();
  }

  std::mutex mutex_;
  std::deque<Waiter*> waiting_;  // in the order they came
  unsigned inside_ = 0;
  const unsigned width_;
};

}  // namespace codebreaker::lab
