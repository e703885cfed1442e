/*
 * Reads and writes the file that keeps an optimal search between runs. The file is four header
 * lines (title, version, board, maximum of guesses) followed by the solver's encoded state.
 * writeSearchState joins them in that order, and readSearchState checks them in the same order,
 * refusing at the first that differs with a message naming what the file holds instead. Both sides
 * build the expected lines with the same helpers, so a line written by one run compares equal,
 * byte for byte with its newline, to the line the next run expects.
 */
#include "lab/batch/search_state_file.hpp"

#include <filesystem>
#include <iterator>
#include <memory>

#include "lab/text/code_text.hpp"
#include "lab/text/counted.hpp"
#include "lab/text/file_reader.hpp"
#include "lab/text/file_writer.hpp"
#include "lab/text/output.hpp"
#include "lab/text/quote.hpp"

#ifndef CODEBREAKER_VERSION
#error "the build passes the project's version as CODEBREAKER_VERSION"
#endif

namespace codebreaker::lab {
namespace {

constexpr std::string_view title = "codebreaker-lab search state\n";
// No state comes near this: the largest boards' memory of solved sets, saved whole.
constexpr std::size_t stateFileLimit = std::size_t{16} << 30U;

// A positive maximum is counted with "guess" or "guesses"; zero or below gives the no-maximum
// wording, which includes a kept value with no digits.
std::string maximumWords(std::int32_t maxGuesses) {
  return maxGuesses > 0 ? "within " + counted(maxGuesses, "guess", "guesses")
                        : "without a maximum of guesses";
}

// The lines after the title, one per thing that must match.
std::string versionLine() { return std::string("version ") + CODEBREAKER_VERSION + "\n"; }
std::string boardLine(const SearchIdentity& identity) {
  return "board " + boardWords(identity.board) + "\n";
}
std::string maximumLine(const SearchIdentity& identity) {
  return "max-guesses " + std::to_string(identity.maxGuesses) + "\n";
}

// The next line of `text` from `at`, its newline included; empty at the end.
std::string_view lineAt(std::string_view text, std::size_t& at) {
  // Returns empty both at the end and when the rest has no newline, so a truncated header line
  // fails its comparison instead of matching partly; `at` advances past the newline only when a
  // line is returned.
  const std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) return {};
  const std::string_view line = text.substr(at, end + 1 - at);
  at = end + 1;
  return line;
}

}  // namespace

Parsed<std::optional<solver::SearchState>> readSearchState(const std::string& path,
                                                           const SearchIdentity& identity) {
  const std::string named = "--state: " + quote(path);
  // A search run for the first time starts its file.
  std::error_code ignored;
  // A missing file is not an error: an empty optional with no error lets the caller start a fresh
  // search. With the error code, a failed check counts as no file instead of throwing.
  if (!std::filesystem::exists(path, ignored)) return {std::optional<solver::SearchState>(), {}};
  auto file = FileBuffer::open(path, stateFileLimit);
  if (!file.value) return {std::nullopt, "--state: cannot read " + quote(path) + ": " + file.error};
  // The stream's failure is read only after the whole copy, because a read error just ends the
  // iteration early.
  const std::string bytes(std::istreambuf_iterator<char>(file.value->get()), {});
  if (const std::string& failure = (*file.value)->failure(); !failure.empty()) {
    return {std::nullopt, "--state: cannot read " + quote(path) + ": " + failure};
  }
  std::size_t at = 0;
  if (lineAt(bytes, at) != title) {
    return {std::nullopt, named + " is not a search the lab kept"};
  }
  const std::string_view version = lineAt(bytes, at);
  if (version != versionLine()) {
    // Drops the newline and then everything up to the first space, so "version X\n" gives X for
    // the refusal.
    std::string_view written = version.substr(0, version.size() - (version.empty() ? 0 : 1));
    return {std::nullopt, named + " was kept by " + std::string(programName) + " " +
                              std::string(written.substr(written.find(' ') + 1)) + "; this is " +
                              CODEBREAKER_VERSION + ", which cannot resume it"};
  }
  const std::string_view board = lineAt(bytes, at);
  if (board != boardLine(identity)) {
    // Cuts the six characters of "board " and the trailing newline; a line of seven characters or
    // fewer gives no words.
    const std::string_view words = board.substr(6, board.size() > 7 ? board.size() - 7 : 0);
    return {std::nullopt, named + " holds a search of " + std::string(words) + ", not of " +
                              boardWords(identity.board)};
  }
  const std::string_view maximum = lineAt(bytes, at);
  if (maximum != maximumLine(identity)) {
    std::int32_t kept = 0;
    // Recovers the kept maximum from the digits after "max-guesses ", skipping anything else:
    // "max-guesses 12\n" gives 1, then 12.
    for (const char c : maximum.substr(std::string_view("max-guesses ").size())) {
      if (c >= '0' && c <= '9') kept = kept * 10 + (c - '0');
    }
    return {std::nullopt, named + " holds a search " + maximumWords(kept) + ", not " +
                              maximumWords(identity.maxGuesses)};
  }
  std::string problem;
  // Everything after the four header lines is the solver's state; decodeState says in `problem`
  // why it could not decode it.
  auto state = solver::decodeState(std::string_view(bytes).substr(at), problem);
  // A state that decodes is still refused when its own code count or maximum disagrees with the
  // identity the headers were checked against.
  if (!state || state->codes != identity.board.codeCount() ||
      state->maxGuesses != identity.maxGuesses) {
    return {std::nullopt,
            named + " is damaged: " + (state ? "its search is of another board" : problem)};
  }
  return {std::move(state), {}};
}

std::optional<std::string> writeSearchState(const std::string& path, const SearchIdentity& identity,
                                            const solver::SearchState& state) {
  return writeFileAtomically(path, std::string(title) + versionLine() + boardLine(identity) +
                                       maximumLine(identity) + solver::encodeState(state));
}

}  // namespace codebreaker::lab
