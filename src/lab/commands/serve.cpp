// serve [--port N] [--host ADDRESS] [--open] [--time-limit SECONDS] [--searches N] [--jobs N]:
// the lab as a web app in a browser, until Ctrl-C.

#include <pthread.h>
#include <spawn.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "lab/commands/commands.hpp"
#include "lab/options/jobs_option.hpp"
#include "lab/options/search_options.hpp"
#include "lab/text/output.hpp"
#include "lab/text/quote.hpp"
#include "lab/web/server.hpp"

extern char** environ;  // NOLINT(readability-redundant-declaration): for posix_spawnp

namespace codebreaker::lab {
namespace {

constexpr std::string_view portAccepts = "a port number from 0 to 65535 (0: any free port)";
constexpr std::string_view searchesAccepts = "a whole number from 1 to 64";

// The signals that stop the server, waited for on a thread of their own: the server's threads
// never see them, and the stop runs outside any signal handler.
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    sigaddset(&set_, SIGUSR1);  // the waiting thread's own end, when the server ends by itself
    pthread_sigmask(SIG_BLOCK, &set_, &before_);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  ~StopSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

  // The next of the signals.
  [[nodiscard]] int wait() const {
    int signal = 0;
    sigwait(&set_, &signal);
    return signal;
  }

 private:
  sigset_t set_{};
  sigset_t before_{};
};

// Starts the desktop's browser on `address` where there is a desktop and a way to start it.
void openBrowser(const std::string& address) {
  const bool desktop =
      std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  std::string command = "xdg-open";
  std::array<char*, 3> argv = {command.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  if (!desktop ||
      posix_spawnp(&child, command.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "%s: serve: --open: no desktop browser to start here; open %s yourself\n",
                 programName, address.c_str());
  }
}

class Serve final : public Command {
  const Given& port_ = words_.option("--port", "N", std::string(portAccepts),
                                     "Port to listen on (default 8080; 0: any free port)");
  const Given& host_ = words_.option("--host", "ADDRESS", "an IP address of this machine",
                                     "Listen on ADDRESS (default 127.0.0.1, this machine only)");
  const bool& open_ = words_.flag("--open", "Open the app in the desktop's browser");
  const Given& timeLimit_ =
      words_.option("--time-limit", "SECONDS", std::string(secondsAccepts),
                    "Longest optimal search, 0.001 to 1000000000 s (default 60)");
  const Given& searches_ = words_.option("--searches", "N", std::string(searchesAccepts),
                                         "Optimal searches at once, 1 to 64 (default 1)");
  JobsOption jobs_{words_};

 public:
  using Command::Command;

  int run() override {
    const auto settings = chosenSettings();
    if (refused(settings)) return exitUsage;
    nowDoing("serve the lab");
    std::signal(SIGPIPE, SIG_IGN);  // a visitor gone away is a failed write, not an end
    const StopSignals signals;      // before the server's threads, which inherit the mask
    LabServer server(*settings.value);
    if (const auto problem = server.bind()) {
      std::fprintf(stderr, "%s: serve: %s\n", programName, problem->c_str());
      return exitOutputFailure;
    }
    if (!isLoopback(settings.value->host)) {
      std::fprintf(stderr,
                   "%s: serve: warning: listening on %s, so other machines can reach the lab, "
                   "which asks no password\n",
                   programName, settings.value->host.c_str());
    }
    const std::string address = server.address();
    if (const int status =
            writeOut(std::string(programName) + ": serving on " + address + " (Ctrl-C stops)\n");
        status != 0) {
      return status;
    }
    if (open_) openBrowser(address);
    return serveUntilStopped(server, signals);
  }

 private:
  // Serves until a signal; then stops the searches and the server, and leaves within a second
  // even if a client holds a connection open.
  static int serveUntilStopped(LabServer& server, const StopSignals& signals) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread stopper([&] {
      const int signal = signals.wait();
      if (signal == SIGUSR1) return;
      // The terminal echoed ^C after the address: the shell's prompt starts on a line of its own.
      if (signal == SIGINT && ::isatty(STDERR_FILENO) == 1) std::fputc('\n', stderr);
      server.stop();
      std::unique_lock lock(mutex);
      if (!ended.wait_for(lock, std::chrono::milliseconds(900), [&] { return done; })) {
        std::fflush(stdout);
        ::_exit(0);  // a stalled client still holds a thread: it is dropped with the process
      }
    });
    server.run();
    {
      const std::lock_guard lock(mutex);
      done = true;
    }
    ended.notify_all();
    pthread_kill(stopper.native_handle(), SIGUSR1);
    stopper.join();
    return 0;
  }

  [[nodiscard]] Parsed<ServeSettings> chosenSettings() const {
    ServeSettings settings;
    if (port_.present()) {
      const auto port = parseBetween(port_.name(), port_.value(), 0, 65535, portAccepts);
      if (!port.value) return {std::nullopt, port.error};
      settings.port = static_cast<int>(*port.value);
    }
    if (host_.present()) settings.host = host_.value();
    if (timeLimit_.present()) {
      const auto seconds = parseSeconds(timeLimit_.name(), timeLimit_.value());
      if (!seconds.value) return {std::nullopt, seconds.error};
      settings.api.timeLimitSeconds = *seconds.value;
    }
    if (searches_.present()) {
      const auto searches =
          parseBetween(searches_.name(), searches_.value(), 1, 64, searchesAccepts);
      if (!searches.value) return {std::nullopt, searches.error};
      settings.api.searches = static_cast<unsigned>(*searches.value);
    }
    const auto threads = jobs_.threads();
    if (!threads.value) return {std::nullopt, threads.error};
    settings.api.jobs = *threads.value;
    return {settings, {}};
  }
};

}  // namespace

std::unique_ptr<Command> makeServe(CLI::App& lab) {
  return std::make_unique<Serve>(lab, "serve", "The lab as a web app in your browser");
}

}  // namespace codebreaker::lab
