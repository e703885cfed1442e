/*
 * Prints figures the same way in every report: "-" in text or null in JSON for an absent figure,
 * bars scaled by rounding up, and histograms and summaries as JSON fields.
 */
#include "lab/report/figures.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace codebreaker::lab {
namespace {

// A figure, or null when there is none: absent figures must not read as 0.
template <typename T>
nlohmann::ordered_json jsonValue(const std::optional<T>& value) {
  if (!value) return nullptr;
  // The value is converted by nlohmann's conversion for T, so int32_t figures and double means
  // share this one helper.
  return *value;
}

}  // namespace

// For example, rounded(1.2345678, 1e6) gives 1.234568.
double rounded(double value, double scale) { return std::round(value * scale) / scale; }

std::string optionalNumber(const std::optional<std::int32_t>& value) {
  return value ? std::to_string(*value) : std::string("-");
}

std::size_t barLength(std::uint64_t count, std::uint64_t largest, std::size_t width) {
  if (largest == 0) return 0;
  // Integer ceiling division. Count 1 with largest 1000 and width 40 gives (40 + 999) / 1000 = 1,
  // so the bar shows. Count 1000 gives the full 40.
  return static_cast<std::size_t>((count * width + largest - 1) / largest);
}

nlohmann::ordered_json jsonFigure(const std::optional<std::int32_t>& value) {
  return jsonValue(value);
}

nlohmann::ordered_json jsonMean(const std::optional<double>& mean) { return jsonValue(mean); }

nlohmann::ordered_json histogramJson(const GuessHistogram& histogram) {
  nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
  for (std::size_t g = 0; g < histogram.won.size(); ++g) {
    // Zero counts are skipped, and g rises through the loop, so the pairs come out ascending by
    // guess count.
    if (histogram.won[g] != 0) pairs.push_back({g, histogram.won[g]});
  }
  return pairs;
}

void appendSummaryJson(nlohmann::ordered_json& json, const GuessHistogram& histogram) {
  const Summary summary = summarise(histogram);
  json["won"] = summary.won;
  json["lost"] = summary.lost;
  json["totalGuesses"] = totalGuesses(histogram);
  json["mean"] = jsonMean(summary.mean);
  json["median"] = jsonFigure(summary.median);
  json["p90"] = jsonFigure(summary.p90);
  json["p99"] = jsonFigure(summary.p99);
  json["worst"] = jsonFigure(summary.worst);
}

}  // namespace codebreaker::lab
