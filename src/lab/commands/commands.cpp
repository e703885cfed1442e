#include "lab/commands/commands.hpp"

namespace codebreaker::lab {

std::vector<std::unique_ptr<Command>> makeCommands(CLI::App& lab) {
  std::vector<std::unique_ptr<Command>> commands;
  for (const auto make : {makeReplay, makePlay, makeStats, makeSweep, makeSolve, makeGuess,
                          makeShow}) {
    commands.push_back(make(lab));
  }
  commands.push_back(makeCompare(lab));
  commands.push_back(makeTree(lab));
  return commands;
}

}  // namespace codebreaker::lab
