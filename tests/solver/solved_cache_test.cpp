/*
 * Checks SolvedCache, which maps a key made by solvedKey to an entry of total, guess and exact
 * flag, with the set's code count passed on each store. The tests cover which of two entries for a
 * key it keeps, which entry a full bucket evicts, and how its entries survive encodeState and
 * decodeState inside a SearchState.
 */
#include "solver/optimal/solved_cache.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "solver/optimal/search_state.hpp"

namespace codebreaker::solver {
namespace {

// Returns an AssertionResult so that a failure names the missing key, or the total and kind the
// key holds instead.
testing::AssertionResult holds(const SolvedCache& cache, std::uint64_t key, Total total,
                               bool exact) {
  const std::optional<SolvedEntry> entry = cache.probe(key);
  if (!entry) return testing::AssertionFailure() << "key " << key << " is absent";
  if (entry->total != total || entry->exact != exact) {
    return testing::AssertionFailure()
           << "key " << key << " holds " << entry->total << (entry->exact ? " exact" : " bound");
  }
  return testing::AssertionSuccess();
}

TEST(SolvedCache, KeepsExactTotalsOverBoundsAndHigherBoundsOverLower) {
  SolvedCache cache(1);
  EXPECT_FALSE(cache.probe(42));
  // Entries are written as {total, guess, exact}, as the guess of 7 read back after the exact
  // store below shows; the last argument is the set's code count.
  cache.store(42, {100, 0, false}, 10);
  EXPECT_TRUE(holds(cache, 42, 100, false));
  cache.store(42, {90, 0, false}, 10);  // a weaker bound changes nothing
  EXPECT_TRUE(holds(cache, 42, 100, false));
  cache.store(42, {105, 7, true}, 10);
  EXPECT_TRUE(holds(cache, 42, 105, true));
  EXPECT_EQ(cache.probe(42)->guess, 7);
  cache.store(42, {110, 0, false}, 10);  // a bound never replaces an exact total
  EXPECT_TRUE(holds(cache, 42, 105, true));
  cache.store(43, {infiniteTotal, 0, false}, 10);
  EXPECT_TRUE(holds(cache, 43, infiniteTotal, false));
}

TEST(SolvedCache, FullBucketGivesUpItsSmallestSet) {
  SolvedCache cache(0);  // a single bucket of four entries
  ASSERT_EQ(cache.capacity(), 4U);
  const std::uint64_t keys[] = {1, 2, 3, 4, 5};
  const std::size_t sizes[] = {30, 10, 40, 20, 50};
  // Totals 1 to 4 fill the bucket with sets of 30, 10, 40 and 20 codes. The fifth store, of 50
  // codes, must push out key 2, the smallest set.
  for (int i = 0; i < 4; ++i) cache.store(keys[i], {Total(i + 1), 0, true}, sizes[i]);
  cache.store(keys[4], {5, 0, true}, sizes[4]);
  EXPECT_FALSE(cache.probe(2));  // the set of 10 codes went
  for (const std::uint64_t key : {1ULL, 3ULL, 4ULL, 5ULL}) EXPECT_TRUE(cache.probe(key)) << key;
  // Many more stores never grow the table.
  for (std::uint64_t key = 100; key < 1000; ++key) cache.store(key, {1, 0, true}, 60);
  EXPECT_EQ(cache.capacity(), 4U);
}

TEST(SolvedKey, DependsOnTheSetItsSizeAndTheBudget) {
  // The codeKey values are summed, so a set's hash does not depend on the order of its codes.
  const std::uint64_t hash = codeKey(3) + codeKey(8) + codeKey(9);
  EXPECT_EQ(codeKey(8) + codeKey(3) + codeKey(9), hash);
  // Changing the third argument, the second (here 3, the set's code count), or the hash each
  // changes the key.
  EXPECT_NE(solvedKey(hash, 3, 4), solvedKey(hash, 3, 5));
  EXPECT_NE(solvedKey(hash, 3, 4), solvedKey(hash, 4, 4));
  EXPECT_NE(solvedKey(hash, 3, 4), solvedKey(hash + codeKey(1), 3, 4));
}

}  // namespace
}  // namespace codebreaker::solver

namespace codebreaker::solver {
namespace {

// What a table holds, saved as a search's state and read back into a new table, is what the
// table held; a state's bytes cut short, lengthened or of another kind are refused.
TEST(SearchState, KeepsTheTableAndTheTreeAndRefusesDamagedBytes) {
  SolvedCache table(1);
  table.store(11, {40, 7, true}, 12);
  table.store(12, {55, 0, false}, 30);
  SearchState state;
  state.codes = 4096;
  state.maxGuesses = 6;
  state.tree.nodes = {{5, 0, 2}};
  state.tree.branches = {{3, DecisionTree::solved}, {14, DecisionTree::solved}};
  state.proven = {true};
  state.upperBound = 90;
  state.lowerBound = 80;
  state.nodes = 1234;
  state.remembered = table.entries();
  const std::string bytes = encodeState(state);

  std::string problem;
  const std::optional<SearchState> read = decodeState(bytes, problem);
  ASSERT_TRUE(read) << problem;
  // Encoding the decoded state again gives the same bytes, so the round trip loses nothing.
  EXPECT_EQ(encodeState(*read), bytes);
  SolvedCache again(2);
  again.restore(read->remembered, 4096);
  ASSERT_TRUE(again.probe(11));
  EXPECT_EQ(again.probe(11)->total, 40U);
  EXPECT_EQ(again.probe(11)->guess, 7U);
  EXPECT_TRUE(again.probe(11)->exact);
  ASSERT_TRUE(again.probe(12));
  EXPECT_FALSE(again.probe(12)->exact);
  SolvedCache smaller(1);  // of a board whose codes do not go up to guess 7
  // With 7 codes, the entry whose guess is 7 is dropped because no such code exists, while key 12,
  // with guess 0, is kept.
  smaller.restore(read->remembered, 7);
  EXPECT_FALSE(smaller.probe(11));
  EXPECT_TRUE(smaller.probe(12));

  std::string flipped = bytes;
  // Flipping the low bit of one byte keeps the length unchanged, yet decoding must still fail on
  // the checksum.
  flipped[60] = static_cast<char>(flipped[60] ^ 1);
  const std::pair<std::string, std::string> damaged[] = {
      {bytes.substr(0, bytes.size() - 1), "its checksum does not match its contents"},
      {bytes.substr(0, 30), "it ends early"},
      {bytes + "x", "its checksum does not match its contents"},
      {flipped, "its checksum does not match its contents"},
      {"{\"tree\": 1}", "it is not a saved search of this version"},
      {"", "it is not a saved search of this version"},
  };
  for (const auto& [text, why] : damaged) {
    EXPECT_FALSE(decodeState(text, problem)) << why;
    EXPECT_EQ(problem, why);
  }
}

}  // namespace
}  // namespace codebreaker::solver
