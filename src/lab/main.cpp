// codebreaker-lab: replays, plays and measures the games of codebreaker, and plays them with a
// person.
//
// Exit status: 0 on success, 1 when standard output cannot be written or standard input
// read, 2 for bad usage, 3 when a person stops an interactive game before its end, 130 or 143
// when interrupted. A usage error is one line on standard error and nothing on standard
// output, so that a script never mistakes half a report for a result.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "lab/cli/dispatch.hpp"
#include "lab/commands/commands.hpp"
#include "lab/text/output.hpp"

#ifndef CODEBREAKER_VERSION
#error "the build passes the project's version as CODEBREAKER_VERSION"
#endif

namespace codebreaker::lab {
namespace {

int runLab(int argc, char** argv) {
  CLI::App app{"Replays, plays and measures the games of codebreaker.", programName};
  app.set_version_flag("--version", std::string(programName) + " " + CODEBREAKER_VERSION,
                       "Print the version and exit");
  const Commands commands = makeCommands(app);
  return runCommands(app, commands, argc, argv);
}

}  // namespace
}  // namespace codebreaker::lab

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that goes away is a failed write to report, not a reason to die silently.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  try {
    return codebreaker::lab::runLab(argc, argv);
  } catch (const std::bad_alloc&) {
    // Before any command runs: while the words are read.
    std::fprintf(stderr, "codebreaker-lab: not enough memory to read the command line\n");
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "codebreaker-lab: %s\n", e.what());
    return 1;
  }
}
