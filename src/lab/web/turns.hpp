// Turns at the cores: at most `width` holders at once, served in the order they came. A game's
// steps take the cores' time while pages take almost none; letting every request compute at
// once would make a page wait behind all of them, and a semaphore would serve its waiters in no
// order, so that some steps would wait far longer than the rest.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace codebreaker::lab {

class Turns {
 public:
  explicit Turns(unsigned width) : width_(width == 0 ? 1 : width) {}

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
  void enter() {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = issued_++;
    moved_.wait(lock, [&] { return ticket == called_ && inside_ < width_; });
    ++called_;
    ++inside_;
    // The next in line may enter too, if there is room.
    moved_.notify_all();
  }
  void leave() {
    {
      const std::lock_guard lock(mutex_);
      --inside_;
    }
    moved_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable moved_;
  std::uint64_t issued_ = 0;  // tickets handed out
  std::uint64_t called_ = 0;  // tickets whose turn came
  unsigned inside_ = 0;
  const unsigned width_;
};

}  // namespace codebreaker::lab
