// codebreaker-lab-mpi: the lab's optimal search spread over the processes of an MPI run
// (mpirun -np N codebreaker-lab-mpi tree optimal ...). The leading process (rank 0) takes the
// lab's words for tree and compare and runs them as the lab does, its search helped by every
// other process; those only serve the leader's searches. With one process it is the lab's own
// search.
//
// Exit status: as the lab's.

#include <mpi.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "lab/cli/dispatch.hpp"
#include "lab/cluster/channel.hpp"
#include "lab/cluster/cluster_solvers.hpp"
#include "lab/cluster/worker.hpp"
#include "lab/commands/commands.hpp"
#include "lab/text/counted.hpp"

#ifndef CODEBREAKER_VERSION
#error "the build passes the project's version as CODEBREAKER_VERSION"
#endif

namespace codebreaker::lab {
namespace {

constexpr const char* mpiProgramName = "codebreaker-lab-mpi";

// Runs the command of the words on the leader, its searches spread over the other processes;
// then ends them.
int lead(Channel& channel, int argc, char** argv) {
  std::optional<ClusterSolvers> remote;
  if (channel.size() > 1) remote.emplace(channel);
  CLI::App app{"The lab's optimal search over the processes of an MPI run.", mpiProgramName};
  app.set_version_flag("--version", std::string(mpiProgramName) + " " + CODEBREAKER_VERSION,
                       "Print the version and exit");
  Commands commands;
  commands.push_back(makeCompare(app, remote ? &*remote : nullptr));
  commands.push_back(makeTree(app, remote ? &*remote : nullptr));
  int status = 1;
  try {
    status = runCommands(app, commands, argc, argv);
  } catch (...) {
    if (remote) remote->quit();
    throw;
  }
  if (!remote) return status;
  remote->quit();
  // A process may be gone: MPI cannot end the run in order, and mpirun ends the others.
  if (remote->interrupted()) {
    std::fflush(stdout);
    std::_Exit(status);
  }
  // What spreading the searches cost, for whoever sizes a cluster.
  if (remote->searches() > 0) {
    const std::uint64_t messages = channel.messages();
    const std::uint64_t bytes = channel.bytes();
    std::fprintf(stderr, "%s: %d processes; %s %s and %s %s between the leader and the others\n",
                 mpiProgramName, channel.size(), grouped(messages).c_str(),
                 messages == 1 ? "message" : "messages", grouped(bytes).c_str(),
                 bytes == 1 ? "byte" : "bytes");
  }
  return status;
}

int runProcess(int argc, char** argv) {
  int provided = 0;
  MPI_Init_thread(&argc, &argv, MPI_THREAD_SERIALIZED, &provided);
  if (provided < MPI_THREAD_SERIALIZED) {
    std::fprintf(stderr, "%s: this MPI does not let a process's threads use it in turn\n",
                 mpiProgramName);
    MPI_Abort(MPI_COMM_WORLD, 1);
  }
  // A process that ends must not end the others through MPI: the leader keeps the search.
  MPI_Comm_set_errhandler(MPI_COMM_WORLD, MPI_ERRORS_RETURN);
  int status = 0;
  {
    Channel channel;
    status = channel.rank() == 0 ? lead(channel, argc, argv) : serveSearches(channel);
    channel.flush();
  }
  MPI_Finalize();
  return status;
}

}  // namespace
}  // namespace codebreaker::lab

int main(int argc, char** argv) {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
  try {
    return codebreaker::lab::runProcess(argc, argv);
  } catch (const std::bad_alloc&) {
    // A command's own shortage is its one line; this is the words' or a serving process's.
    std::fprintf(stderr, "codebreaker-lab-mpi: not enough memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "codebreaker-lab-mpi: %s\n", e.what());
  }
  // The other processes would wait for this one: the run ends.
  MPI_Abort(MPI_COMM_WORLD, 1);
  return 1;
}
