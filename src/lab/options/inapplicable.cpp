/*
 * Refuses the first given option, in list order, that would do nothing on this command; the list's
 * order decides which name the message carries.
 */
#include "lab/options/inapplicable.hpp"

#include <algorithm>

namespace codebreaker::lab {

std::optional<std::string> inapplicable(std::initializer_list<const Given*> options,
                                        std::string_view tail) {
  const auto given =
      std::find_if(options.begin(), options.end(), [](const Given* o) { return o->present(); });
  // When none of the options was given, nothing is refused.
  if (given == options.end()) return std::nullopt;
  return (*given)->name() + " applies only to " + std::string(tail);
}

}  // namespace codebreaker::lab
