// The optimal search of 4 x 8 on two processes of one job each under mpirun, beside the lab's
// search on one process of two jobs, in the same run: wall-clock time (the whole programs,
// mpirun's start included), and the messages and bytes the leader exchanged with the other
// process, from the line codebreaker-lab-mpi ends with.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs `command` through the shell, its standard output dropped; returns its standard error,
// or nothing when it did not end with status 0.
bool runQuietly(const std::string& command, std::string& errors) {
  FILE* pipe = popen((command + " 2>&1 >/dev/null").c_str(), "r");
  if (pipe == nullptr) return false;
  errors.clear();
  char buffer[4096];
  for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    errors.append(buffer, read);
  }
  return pclose(pipe) == 0;
}

// The number before `noun` in "... 1,234 messages and 56,789 bytes between ...".
double countBefore(const std::string& line, const std::string& noun) {
  const std::size_t at = line.find(" " + noun);
  if (at == std::string::npos) return -1;
  std::size_t start = line.rfind(' ', at - 1);
  std::string digits;
  for (std::size_t k = start + 1; k < at; ++k) {
    if (line[k] != ',') digits += line[k];
  }
  return std::strtod(digits.c_str(), nullptr);
}

const std::string& mpirun() {
  // As root, Open MPI must be told that it may run.
  static const std::string command = std::string(CODEBREAKER_MPIRUN) +
                                     (geteuid() == 0 ? " --allow-run-as-root" : "") +
                                     " --oversubscribe";
  return command;
}

void searchOf(benchmark::State& state, const std::string& command, bool spread) {
  std::string errors;
  for (auto _ : state) {
    if (!runQuietly(command, errors)) {
      state.SkipWithError(("the search failed: " + errors).c_str());
      return;
    }
  }
  if (spread) {
    state.counters["messages"] = countBefore(errors, "messages");
    state.counters["bytes"] = countBefore(errors, "bytes");
  }
}

void oneProcessTwoJobs(benchmark::State& state) {
  searchOf(state, std::string(CODEBREAKER_LAB_BINARY) + " tree optimal --board 4x8 --jobs 2 --json",
           false);
}

void twoProcessesOneJob(benchmark::State& state) {
  searchOf(state,
           mpirun() + " -np 2 " + CODEBREAKER_LAB_MPI_BINARY +
               " tree optimal --board 4x8 --jobs 1 --json",
           true);
}

// Taken in turns, three times each, so that both see the same machine.
BENCHMARK(oneProcessTwoJobs)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(twoProcessesOneJob)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
