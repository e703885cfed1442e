#include "lab/text/stop_on_signals.hpp"

namespace codebreaker::lab {
namespace {

// What the handler writes; lock-free, so that a handler may.
std::atomic<bool> raised{false};
volatile std::sig_atomic_t raisedBy = 0;
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void raiseStopFlag(int signal) {
  raisedBy = signal;
  raised.store(true);
  // The next signal ends the process: a person who presses Ctrl-C twice means it.
  std::signal(signal, SIG_DFL);
}

}  // namespace

StopOnSignals::StopOnSignals() {
  raised = false;
  raisedBy = 0;
  struct sigaction action {};
  action.sa_handler = raiseStopFlag;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &savedInterrupt_);
  sigaction(SIGTERM, &action, &savedTerminate_);
}

StopOnSignals::~StopOnSignals() {
  sigaction(SIGINT, &savedInterrupt_, nullptr);
  sigaction(SIGTERM, &savedTerminate_, nullptr);
}

const std::atomic<bool>& StopOnSignals::flag() const { return raised; }

int StopOnSignals::signal() const { return raisedBy; }

}  // namespace codebreaker::lab
