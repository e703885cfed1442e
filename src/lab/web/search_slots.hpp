// The cap on searches that run at once: each optimal search holds a slot while it runs, so that
// the server's memory and cores stay bounded however many visitors ask.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace codebreaker::lab {

class SearchSlots {
 public:
  // A slot while it lives; empty when none was free.
  class Slot {
   public:
    Slot() = default;
    explicit Slot(SearchSlots* slots) : slots_(slots) {}
    Slot(Slot&& other) noexcept : slots_(std::exchange(other.slots_, nullptr)) {}
    Slot& operator=(Slot&& other) noexcept {
      std::swap(slots_, other.slots_);
      return *this;
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() {
      if (slots_ != nullptr) slots_->release();
    }
    explicit operator bool() const { return slots_ != nullptr; }

   private:
    SearchSlots* slots_ = nullptr;
  };

  explicit SearchSlots(unsigned count) : free_(count), count_(count) {}

  // A slot, waiting at most `wait` for one to be free.
  [[nodiscard]] Slot take(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, wait, [this] { return free_ > 0; })) return {};
    --free_;
    return Slot(this);
  }

  [[nodiscard]] unsigned count() const { return count_; }

 private:
  void release() {
    {
      const std::lock_guard lock(mutex_);
      ++free_;
    }
    freed_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable freed_;
  unsigned free_;
  const unsigned count_;
};

}  // namespace codebreaker::lab
