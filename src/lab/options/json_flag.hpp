// --json, as every command that prints a report takes it.
#pragma once

#include "lab/cli/command_words.hpp"

namespace codebreaker::lab {

// --json: one JSON object instead of text.
inline const bool& jsonFlag(CommandWords& words) {
  return words.flag("--json", "Print one JSON object instead of text");
}

}  // namespace codebreaker::lab
