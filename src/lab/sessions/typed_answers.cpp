/*
 * Turns typed lines into command words, scores and guesses. tokens() splits a line on blanks,
 * tabs, commas and carriage returns. parseAnswer reads one word as two digits, or two words as two
 * signed integers, and answerOfHits then checks the pair against the peg count. parseGuess joins
 * every all-digit word and checks the length, the colour range and repeats. A failure returns no
 * value and a one-line message that quotes the input as typed; a success carries an empty message.
 */
#include "lab/sessions/typed_answers.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

#include "lab/text/code_text.hpp"
#include "lab/text/quote.hpp"
#include "solver/board/answer_slots.hpp"

namespace codebreaker::lab {
namespace {

constexpr std::string_view scoreHint = "type exact hits, then colour-only hits, e.g. 1 2";

// "type four colours from 1 to 8, e.g. 1234".
std::string guessHint(const solver::Board& board) {
  return "type " + codeWords(board) + ", e.g. " + exampleCode(board);
}

// "first" to "sixth".
std::string ordinal(std::int32_t place) {
  constexpr std::array<const char*, 7> words = {"",       "first", "second", "third",
                                                "fourth", "fifth", "sixth"};
  // Index 0 is the empty word. The clamp keeps any place inside the table, so 7 gives "sixth" and
  // anything below 1 gives "".
  return words[static_cast<std::size_t>(std::clamp(place, 0, 6))];
}

// Counting '\r' as a separator lets lines with CRLF endings trim and split like any other line.
bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), separator);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), separator).base();
  // For text made only of separators, `first` reaches the end while `last` falls back to the
  // start, so an empty view is returned.
  return first < last ? std::string_view(first, last) : std::string_view{};
}

// Splits on blanks and commas; runs of separators count as one. At most `limit` words are kept
// (the count goes on), so that a long line costs nothing.
template <std::size_t limit>
struct Tokens {
  std::array<std::string_view, limit> words{};
  std::size_t count = 0;
};

// Words past `limit` are counted but not stored, so a caller spots too many words by comparing
// count with the limit: parseAnswer uses 3, and parseGuess uses maxPegs + 1.
template <std::size_t limit>
Tokens<limit> tokens(std::string_view line) {
  Tokens<limit> result;
  std::size_t i = 0;
  while (i < line.size()) {
    if (separator(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !separator(line[end])) ++end;
    if (result.count < limit) result.words[result.count] = line.substr(i, end - i);
    ++result.count;
    i = end;
  }
  return result;
}

// A whole number with an optional sign, + or -; values past the range of int32 are clamped,
// which is still too many pegs.
std::optional<std::int64_t> integer(std::string_view word) {
  const bool negative = word.starts_with('-');
  const std::string_view digits = negative || word.starts_with('+') ? word.substr(1) : word;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), digit)) return std::nullopt;
  const std::int64_t value =
      std::accumulate(digits.begin(), digits.end(), std::int64_t{0}, [](std::int64_t sum, char c) {
        // The clamp at each step keeps the sum within int32, so int64 cannot overflow:
        // "99999999999" gives 2147483647. A lone "+" or "-" leaves no digits and is refused.
        return std::min<std::int64_t>(sum * 10 + (c - '0'),
                                      std::numeric_limits<std::int32_t>::max());
      });
  return negative ? -value : value;
}

template <typename T>
Parsed<T> refuse(std::string message) {
  return {std::nullopt, std::move(message)};
}

// Exact, then colour-only hits: their values, and the words they were typed as, for messages.
struct Hits {
  std::array<std::int64_t, 2> values{};
  std::array<std::string_view, 2> typed{};
};

// One word that is a score: two digits together, such as "12".
Parsed<Hits> hitsInOneWord(std::string_view word) {
  if (word.size() == 2 && digit(word[0]) && digit(word[1])) {
    // "12" reads as 1 exact and 2 colour-only, and "10" as 1 exact and 0 colour-only.
    return {Hits{{word[0] - '0', word[1] - '0'}, {word.substr(0, 1), word.substr(1, 1)}}, {}};
  }
  const auto number = integer(word);
  if (!number) return refuse<Hits>(quote(word) + " is not a score: " + std::string(scoreHint));
  if (*number < 0) return refuse<Hits>("hits cannot be negative: " + std::string(scoreHint));
  // A single number with an optional "+" has one digit, such as "3" or "+3", and is refused as a
  // lone number. Longer forms such as "123" or "+12" are refused as too many numbers, and a minus
  // sign was already refused above.
  const bool oneDigit = word.size() == (digit(word.front()) ? 1U : 2U);
  if (oneDigit) return refuse<Hits>("one number is not a score: " + std::string(scoreHint));
  return refuse<Hits>(quote(word) + " holds more than two numbers: " + std::string(scoreHint));
}

// Two words that are a score: two numbers, such as "1 2".
Parsed<Hits> hitsInTwoWords(std::string_view first, std::string_view second) {
  // The words are kept as typed, so refusals echo "+1" rather than "1".
  Hits hits{{}, {first, second}};
  for (std::size_t i = 0; i < hits.typed.size(); ++i) {
    const auto number = integer(hits.typed[i]);
    if (!number) {
      return refuse<Hits>(quote(hits.typed[i]) + " is not a number: " + std::string(scoreHint));
    }
    hits.values[i] = *number;
  }
  return {hits, {}};
}

// The hits as an answer a code of `pegs` pegs can give.
Parsed<solver::Answer> answerOfHits(const Hits& hits, std::int32_t pegs) {
  const auto [exact, colourOnly] = hits.values;
  using Answer = solver::Answer;
  if (exact < 0 || colourOnly < 0) {
    return refuse<Answer>("hits cannot be negative: " + std::string(scoreHint));
  }
  if (exact + colourOnly > pegs) {
    return refuse<Answer>(escaped(hits.typed[0]) + " exact and " + escaped(hits.typed[1]) +
                          " colour-only make more than the " + std::to_string(pegs) +
                          (pegs == 1 ? " peg" : " pegs") + " of a code");
  }
  const Answer answer{static_cast<std::int32_t>(exact), static_cast<std::int32_t>(colourOnly)};
  // This check comes after the sum check. On 4 pegs, "3 1" passes the sum (4 of 4) and is refused
  // here as "3 exact and 1 colour-only cannot be: the fourth peg would be exact too".
  if (!solver::possibleAnswer(answer, pegs)) {
    return refuse<Answer>(std::to_string(pegs - 1) + " exact and 1 colour-only cannot be: the " +
                          ordinal(pegs) + " peg would be exact too");
  }
  return {answer, {}};
}

}  // namespace

Word wordOf(std::string_view line) {
  const std::string_view word = trimmed(line);
  // Each typed character is lowered and compared with the lower-case name. Since trimming also
  // drops commas, "QUIT", " Help" and "undo," all match.
  const auto is = [word](std::string_view name) {
    return word.size() == name.size() &&
           std::equal(word.begin(), word.end(), name.begin(), [](char typed, char known) {
             return std::tolower(static_cast<unsigned char>(typed)) == known;
           });
  };
  if (is("undo")) return Word::undo;
  if (is("help")) return Word::help;
  if (is("quit")) return Word::quit;
  return Word::none;
}

Parsed<solver::Answer> parseAnswer(std::string_view line, std::int32_t pegs) {
  // Three words are enough to tell a score from a line with too many words; the third stored word
  // is never read.
  const auto words = tokens<3>(line);
  if (words.count == 0) return refuse<solver::Answer>("no score given: " + std::string(scoreHint));
  if (words.count > 2) {
    return refuse<solver::Answer>(quote(trimmed(line)) +
                                  " holds more than two numbers: " + std::string(scoreHint));
  }
  const auto hits = words.count == 1 ? hitsInOneWord(words.words[0])
                                     : hitsInTwoWords(words.words[0], words.words[1]);
  if (!hits.value) return {std::nullopt, hits.error};
  return answerOfHits(*hits.value, pegs);
}

Parsed<solver::Pegs> parseGuess(std::string_view line, const solver::Board& board) {
  // The colours may be typed together or apart; only the digits and their order count.
  const auto words = tokens<solver::maxPegs + 1>(line);
  const std::string_view shown = trimmed(line);
  if (words.count == 0) return {std::nullopt, "no guess given: " + guessHint(board)};
  std::string typed;
  for (std::size_t i = 0; i < std::min(words.count, words.words.size()); ++i) {
    const std::string_view word = words.words[i];
    if (!std::all_of(word.begin(), word.end(), digit)) {
      return {std::nullopt, quote(shown) + " is not a guess: " + guessHint(board)};
    }
    typed += word;
  }
  // Only the joined digits count, so on 4 pegs "12 34" and "1 2 3 4" both give 1234, while "123"
  // or "12345" is refused.
  if (words.count > words.words.size() || typed.size() != static_cast<std::size_t>(board.pegs)) {
    return {std::nullopt, quote(shown) + " is not " + pegsWord(board.pegs) +
                              (board.pegs == 1 ? " colour: " : " colours: ") + guessHint(board)};
  }
  solver::Pegs code{};
  for (std::size_t p = 0; p < typed.size(); ++p) {
    const std::int32_t colour = colourOfDigit(typed[p]);
    if (colour > board.colours) {
      return {std::nullopt, quote(shown) + ": colours go from 1 to " +
                                (board.colours < 10 ? std::to_string(board.colours) : "9 and 0")};
    }
    // find returns the first place the digit appears, so a later copy is caught. For "1231", at p
    // = 3 find('1') gives 0, and the guess is refused.
    if (!board.repeats && typed.find(typed[p]) != p) {
      return {std::nullopt, quote(shown) + " holds colour " + typed[p] +
                                " twice: on this board no colour stands twice"};
    }
    code[p] = static_cast<std::uint8_t>(colour);
  }
  return {code, {}};
}

}  // namespace codebreaker::lab
