// A number with its noun, singular or plural.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace codebreaker::lab {

// "1 guess", "12 guesses", "0 pegs", "-1 pegs".
inline std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "20,666": a number with its thousands apart.
inline std::string grouped(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace codebreaker::lab
