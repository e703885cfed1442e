// Splitting a command line among commands and running the one chosen: the lab's, or the few of
// another program built on them. Usage errors come out in the lab's one form.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "lab/cli/command.hpp"

namespace codebreaker::lab {

using Commands = std::vector<std::unique_ptr<Command>>;

// Parses `argv` on `app`, on which `commands` are declared, and runs the command chosen; returns
// the exit status. Running out of memory in a command is one line that says what it was doing.
int runCommands(CLI::App& app, const Commands& commands, int argc, char** argv);

}  // namespace codebreaker::lab
