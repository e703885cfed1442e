#include "lab/commands/commands.hpp"

#include <algorithm>
#include <array>

namespace codebreaker::lab {

std::vector<std::unique_ptr<Command>> makeCommands(CLI::App& lab) {
  constexpr std::array alone = {makeReplay, makePlay,  makeStats, makeSweep,
                                makeSolve,  makeGuess, makeShow};
  std::vector<std::unique_ptr<Command>> commands(alone.size());
  std::transform(alone.begin(), alone.end(), commands.begin(),
                 [&lab](const auto make) { return make(lab); });
  // The two that search the optimal strategy, here on this process alone.
  commands.push_back(makeCompare(lab));
  commands.push_back(makeTree(lab));
  commands.push_back(makeServe(lab));
  return commands;
}

}  // namespace codebreaker::lab
