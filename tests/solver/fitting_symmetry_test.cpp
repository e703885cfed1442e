/*
 * Checks how FittingSymmetry groups colours and pegs that stay interchangeable over a set of
 * fitting codes, and which guesses it lists as representatives. Each check first builds a
 * one-bit-per-code membership mask of the set. It then calls analyse with the set and the mask,
 * and only after that reads representatives, colourClass, pegClass or trivial. The tests check
 * exact lists on the full board and after one answer. They also check the property the chooser
 * needs: for every group of guesses that split the set alike and fit alike, the first guess in
 * code order is listed.
 */
#include "solver/symmetry/fitting_symmetry.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "solver_test_support.hpp"

namespace codebreaker::solver {
namespace {

using test_support::digitsOf;
using test_support::everyCode;
using test_support::narrowed;

// Packs the fitting codes into 64-bit words, one bit per code index; the word count rounds up, so
// 1296 codes need (1296 + 63) / 64 = 21 words.
std::vector<std::uint64_t> memberBits(const Codes& codes,
                                      const std::vector<std::uint32_t>& fitting) {
  std::vector<std::uint64_t> bits((codes.size() + 63) / 64, 0);
  // Code 70, for example, sets bit 70 % 64 = 6 of word 70 / 64 = 1.
  for (const std::uint32_t code : fitting) bits[code / 64] |= std::uint64_t{1} << (code % 64);
  return bits;
}

// analyse has to run before representatives is read; the span it returns is copied into a vector
// so the tests can compare and keep it.
std::vector<std::uint32_t> representativesOf(FittingSymmetry& symmetry, const Codes& codes,
                                             const std::vector<std::uint32_t>& fitting) {
  symmetry.analyse(fitting, memberBits(codes, fitting));
  const std::span<const std::uint32_t> found = symmetry.representatives();
  return {found.begin(), found.end()};
}

TEST(FittingSymmetryTest, EveryCodeKeepsAllColoursAndPegsInterchangeable) {
  const Codes codes(Board{4, 6, true});
  FittingSymmetry symmetry(codes);
  // With every colour and every peg interchangeable, only the pattern of repeats tells codes
  // apart, so each pattern gives one representative: the lowest code with that pattern.
  const std::vector<std::string> expected = {"1111", "1112", "1122", "1123", "1234"};
  EXPECT_EQ(digitsOf(codes, representativesOf(symmetry, codes, everyCode(codes))), expected);
  // Colour classes are numbered by their lowest colour and peg classes by their lowest peg (the
  // later tests show this), so one class of all colours reads 1 and one class of all pegs reads 0.
  for (std::int32_t colour = 1; colour <= 6; ++colour) EXPECT_EQ(symmetry.colourClass(colour), 1);
  for (std::int32_t peg = 0; peg < 4; ++peg) EXPECT_EQ(symmetry.pegClass(peg), 0);

  const Codes distinct(Board{4, 6, false});
  FittingSymmetry distinctSymmetry(distinct);
  // Without repeats every code uses four different colours, so all of them share a single pattern
  // and 1234 alone is listed.
  EXPECT_EQ(digitsOf(distinct, representativesOf(distinctSymmetry, distinct, everyCode(distinct))),
            std::vector<std::string>{"1234"});
}

TEST(FittingSymmetryTest, AbsentColoursFormOneClassAndFillAsTheLowest) {
  // 1122 answered (0 0): colours 1 and 2 are gone, 3 to 6 and the pegs still interchangeable.
  const Codes codes(Board{4, 6, true});
  const auto fitting = narrowed(codes, everyCode(codes), "1122", {0, 0});
  FittingSymmetry symmetry(codes);
  // The absent colours fill in from 1 and the unplayed ones from 3, giving 12 patterns over two
  // colour classes.
  const std::vector<std::string> expected = {"1111", "1113", "1133", "1134", "1333", "1334",
                                             "1345", "3333", "3334", "3344", "3345", "3456"};
  EXPECT_EQ(digitsOf(codes, representativesOf(symmetry, codes, fitting)), expected);
  EXPECT_EQ(symmetry.colourClass(2), 1);
  // Colour 6 shares its class with 3, 4 and 5, so the class takes the number 3.
  EXPECT_EQ(symmetry.colourClass(6), 3);
}

TEST(FittingSymmetryTest, PlayedColoursAndPegsSplitIntoClasses) {
  // 1123 answered (1 1): pegs 0 and 1 still alike, colours 4 to 6 too, 1, 2 and 3 each alone.
  const Codes codes(Board{4, 6, true});
  const auto fitting = narrowed(codes, everyCode(codes), "1123", {1, 1});
  FittingSymmetry symmetry(codes);
  symmetry.analyse(fitting, memberBits(codes, fitting));
  // Some colours and pegs still share classes here, so the analysis is expected to report itself
  // as not trivial.
  EXPECT_FALSE(symmetry.trivial());
  // Entry 0 is never read, because colours start at 1.
  const std::int32_t colourClasses[] = {0, 1, 2, 3, 4, 4, 4};
  for (std::int32_t colour = 1; colour <= 6; ++colour) {
    EXPECT_EQ(symmetry.colourClass(colour), colourClasses[colour]) << colour;
  }
  // Pegs 0 and 1 share class 0; pegs 2 and 3 are each alone and keep their own index.
  const std::int32_t pegClasses[] = {0, 0, 2, 3};
  for (std::int32_t peg = 0; peg < 4; ++peg) EXPECT_EQ(symmetry.pegClass(peg), pegClasses[peg]);
}

// The property the chooser relies on: of the guesses that split the set into the same parts
// (slot by slot) and fit alike, the first in code order is always listed. Then the plain
// weighing's pick, the first of its group, is always weighed.
void expectFirstOfEachSplitListed(const Codes& codes, const std::vector<std::uint32_t>& fitting,
                                  const std::string& what) {
  FittingSymmetry symmetry(codes);
  const std::vector<std::uint32_t> listed = representativesOf(symmetry, codes, fitting);
  // listed must be sorted for the binary_search below, and must have no duplicate entries.
  ASSERT_TRUE(std::is_sorted(listed.begin(), listed.end())) << what;
  ASSERT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << what;
  const std::set<std::uint32_t> fits(fitting.begin(), fitting.end());
  // The key is the count of fitting codes in each answer slot plus whether the guess fits. Guesses
  // are tried in ascending order and try_emplace keeps the first value stored, so each key maps to
  // the lowest guess with that split.
  std::map<std::pair<std::vector<std::uint32_t>, bool>, std::uint32_t> firstOfSplit;
  for (std::uint32_t guess = 0; guess < codes.size(); ++guess) {
    std::vector<std::uint32_t> parts(codes.board().answerSlots(), 0);
    for (const std::uint32_t code : fitting) ++parts[codes.slot(guess, code)];
    firstOfSplit.try_emplace({parts, fits.count(guess) != 0}, guess);
  }
  for (const auto& [split, first] : firstOfSplit) {
    EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), first))
        << what << ": " << digitsOf(codes, first) << " is not listed";
  }
}

TEST(FittingSymmetryTest, ListsTheFirstGuessOfEverySplit) {
  for (const Board& board : {Board{4, 6, true}, Board{4, 6, false}, Board{3, 5, true},
                             Board{5, 3, true}, Board{3, 4, false}}) {
    const Codes codes(board);
    const std::string name = test_support::nameOf(board);
    const auto all = everyCode(codes);
    expectFirstOfEachSplitListed(codes, all, name + " every code");
    // Sets reached by play: one or two answers in.
    const auto pegs = static_cast<std::size_t>(board.pegs);
    // The first guess is cut to the peg count. With repeats, 4 pegs gives "1122" and 3 pegs gives
    // "112"; without repeats, 3 pegs gives "123".
    const std::string first = std::string(board.repeats ? "1122345" : "1234567").substr(0, pegs);
    // This covers every pair of exact and colour-only counts that sum to at most the peg count;
    // pairs that no code can answer leave an empty set, which is skipped.
    for (std::int32_t exact = 0; exact <= board.pegs; ++exact) {
      for (std::int32_t colourOnly = 0; exact + colourOnly <= board.pegs; ++colourOnly) {
        const auto left = narrowed(codes, all, first, {exact, colourOnly});
        if (left.empty()) continue;
        std::string what = name;
        what.append(" after ").append(first);
        expectFirstOfEachSplitListed(codes, left, what);
        // The second guess is the middle fitting code. It is given the answer (exact / 2,
        // colourOnly), so exact 3 becomes 1, which reaches a further set that is still often
        // non-empty.
        const std::string second = digitsOf(codes, left[left.size() / 2]);
        const auto further = narrowed(codes, left, second, {exact / 2, colourOnly});
        if (!further.empty()) {
          expectFirstOfEachSplitListed(codes, further,
                                       std::string(what).append(", ").append(second));
        }
      }
    }
    // Sets no game reaches, with and without symmetry made on purpose.
    for (const std::size_t size : {2U, 7U, 30U}) {
      std::vector<std::uint32_t> spread = test_support::spreadOf(codes, size, 7U);
      expectFirstOfEachSplitListed(codes, spread, name + " spread");
      const CodeRanker ranker(board);
      std::set<std::uint32_t> closed(spread.begin(), spread.end());
      // The colour swap and the peg swap each undo themselves and commute, so a code with its
      // three images is already closed; one pass over the spread is enough.
      for (const std::uint32_t code : spread) {  // close under swapping colours 1, 2 and pegs 0, 1
        Pegs swapped = codes.at(code);
        for (std::size_t p = 0; p < pegs; ++p) {
          swapped[p] = swapped[p] == 1 ? 2 : swapped[p] == 2 ? 1 : swapped[p];
        }
        // CodeRanker maps the changed pegs back to a code index; inserting into a std::set drops
        // images that are already present.
        closed.insert(ranker.indexOf(swapped));
        std::swap(swapped[0], swapped[1]);
        closed.insert(ranker.indexOf(swapped));
        std::swap(swapped[0], swapped[1]);
        swapped = codes.at(code);
        std::swap(swapped[0], swapped[1]);
        closed.insert(ranker.indexOf(swapped));
      }
      expectFirstOfEachSplitListed(codes, {closed.begin(), closed.end()}, name + " closed");
    }
  }
}

}  // namespace
}  // namespace codebreaker::solver
