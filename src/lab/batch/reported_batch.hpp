// The one way stats and sweep run a batch of games and report it.
#pragma once

#include <cstdint>
#include <string_view>

#include "lab/batch/progress.hpp"
#include "lab/batch/stopwatch.hpp"
#include "lab/report/run_report.hpp"
#include "lab/text/output.hpp"

namespace codebreaker::lab {

// Plays a batch with a progress bar on standard error when it is a terminal, times it, and
// prints its report as text or JSON. `play(progress, report)` plays the `total` games, telling
// `progress` how many are done, and fills the report's findings.
template <typename Play>
int playAndReport(RunKind kind, std::int64_t origin, std::uint64_t total, bool json, Play play) {
  RunReport report;
  report.kind = kind;
  report.origin = origin;
  {
    const std::string_view label = kind == RunKind::stats ? "stats" : "sweep";
    ProgressBar bar(stderr, stderrIsTerminal(), label, total);
    const Stopwatch stopwatch;
    play(bar.callback(), report);
    report.elapsedSeconds = stopwatch.seconds();
  }
  return writeOut(json ? formatJson(report) : formatText(report));
}

}  // namespace codebreaker::lab
