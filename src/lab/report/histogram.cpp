/*
 * Counts games into a GuessHistogram and derives a Summary from it. percentile walks the
 * cumulative counts until they reach the rank given by percentRank. summarise fills worst, mean
 * and the percentiles only when at least one game was won.
 */
#include "lab/report/histogram.hpp"

#include <algorithm>
#include <functional>
#include <numeric>

#include "lab/text/ratio.hpp"

namespace codebreaker::lab {

void GuessHistogram::add(bool gameWon, std::int32_t guesses) {
  if (!gameWon) {
    ++lost;
    return;
  }
  // Clamping keeps any count inside the array: 1000 guesses is counted at maxAttempts, and -1 at
  // 0.
  ++won[static_cast<std::size_t>(std::clamp(guesses, 0, maxAttempts))];
}

GuessHistogram& GuessHistogram::operator+=(const GuessHistogram& other) {
  // Both arrays have the same fixed size, so the element-wise sum stays in range.
  std::transform(won.begin(), won.end(), other.won.begin(), won.begin(), std::plus<>());
  lost += other.lost;
  return *this;
}

std::uint64_t GuessHistogram::wonGames() const {
  return std::accumulate(won.begin(), won.end(), std::uint64_t{0});
}

std::optional<std::int32_t> percentile(const GuessHistogram& histogram, int percent) {
  const std::uint64_t total = histogram.wonGames();
  if (total == 0) return std::nullopt;
  // A percent outside 1 to 100 is clamped, so 0 is taken as 1 and 150 as 100.
  const auto share = static_cast<std::uint64_t>(std::clamp(percent, 1, 100));
  const std::uint64_t rank = percentRank(total, share);
  // `seen` counts the won games at or below each guess count, and the first count whose running
  // total reaches `rank` is returned.
  std::uint64_t seen = 0;
  for (std::size_t g = 0; g < histogram.won.size(); ++g) {
    seen += histogram.won[g];
    if (seen >= rank) return static_cast<std::int32_t>(g);
  }
  // This line is reached only when `rank` exceeds the number of won games, since `seen` ends at
  // that total.
  return static_cast<std::int32_t>(histogram.won.size() - 1);
}

Summary summarise(const GuessHistogram& histogram) {
  Summary summary;
  summary.won = histogram.wonGames();
  summary.lost = histogram.lost;
  summary.games = summary.won + summary.lost;
  if (summary.won == 0) return summary;

  for (std::size_t g = 0; g < histogram.won.size(); ++g) {
    // Each nonzero index overwrites the last one, so `worst` ends as the highest guess count any
    // won game took.
    if (histogram.won[g] != 0) summary.worst = static_cast<std::int32_t>(g);
  }
  // For example, three games of 4 guesses and one of 6 give 18 / 4 = 4.5.
  summary.mean = static_cast<double>(totalGuesses(histogram)) / static_cast<double>(summary.won);
  summary.median = percentile(histogram, 50);
  summary.p90 = percentile(histogram, 90);
  summary.p99 = percentile(histogram, 99);
  return summary;
}

std::uint64_t totalGuesses(const GuessHistogram& histogram) {
  std::uint64_t total = 0;
  // The index is the guess count, so each count is weighted by the games that took it.
  for (std::size_t g = 0; g < histogram.won.size(); ++g) total += g * histogram.won[g];
  return total;
}

}  // namespace codebreaker::lab
