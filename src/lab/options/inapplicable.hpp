// The refusal of an option given where it would do nothing, in one form for every command.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "lab/cli/command_words.hpp"

namespace codebreaker::lab {

// For the first of `options` that was given, where it would do nothing: "NAME applies only to
// TAIL", e.g. "--max-guesses applies only to the optimal strategy, not to worst"; else nothing.
std::optional<std::string> inapplicable(std::initializer_list<const Given*> options,
                                        std::string_view tail);

}  // namespace codebreaker::lab
