// A long run that a person may stop without losing it: while a StopOnSignals lives, the first
// SIGINT or SIGTERM only raises a flag that the run reads, so that it can keep what it has
// before it ends; a second one ends the process at once, as usual.
#pragma once

#include <atomic>
#include <csignal>

namespace codebreaker::lab {

class StopOnSignals {
 public:
  StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;
  ~StopOnSignals();

  // Raised by the first signal.
  [[nodiscard]] const std::atomic<bool>& flag() const;
  // The signal that raised it (SIGINT or SIGTERM), or 0.
  [[nodiscard]] int signal() const;

 private:
  struct sigaction savedInterrupt_ {};
  struct sigaction savedTerminate_ {};
};

}  // namespace codebreaker::lab
