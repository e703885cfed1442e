#include "solver/optimal/candidate_picker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "optimal_test_support.hpp"
#include "solver/counting/answer_counts.hpp"
#include "solver/counting/answer_grid.hpp"
#include "solver/optimal/lower_bound.hpp"
#include "solver/symmetry/symmetry.hpp"

namespace codebreaker::solver {
namespace {

using testing::boardName;

// A node to list: its set, and whether the whole board's symmetry applies to it.
struct NodeCase {
  std::string name;
  std::vector<ShortIndex> set;
  bool wholeBoard = false;
};

// The whole board, with and without its symmetry; each part of it left by one guess; and sets
// spread over the board, below and above the size up to which a guess's answers settle its
// bound.
std::vector<NodeCase> nodesOf(const AnswerGrid& grid) {
  std::vector<ShortIndex> all(grid.size());
  for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<ShortIndex>(c);
  std::vector<NodeCase> nodes = {{"every code", all, true}, {"every code, no symmetry", all}};
  std::map<AnswerSlot, std::vector<ShortIndex>> parts;
  const ShortIndex guess = 5;
  for (const ShortIndex c : all) parts[grid.row(guess)[c]].push_back(c);
  for (const auto& [answer, part] : parts) {
    if (part.size() >= 3) nodes.push_back({"answer " + std::to_string(answer), part});
  }
  for (const std::size_t stride : {7U, 23U, 51U}) {
    std::vector<ShortIndex> spread;
    for (std::size_t c = 0; c < all.size(); c += stride) spread.push_back(all[c]);
    nodes.push_back({"one code in " + std::to_string(stride), spread});
  }
  return nodes;
}

// What the nodes of a board's search read, and a picker over it.
struct NodeTables {
  explicit NodeTables(const Board& board)
      : codes(board),
        grid(codes),
        bounds(grid.size(), grid.answerKinds()),
        permutations(codes),
        picker(grid, bounds) {}

  Codes codes;
  AnswerGrid grid;
  SizeBounds bounds;
  CodePermutations permutations;
  CandidatePicker picker;
};

// Takes every candidate the picker gives within `limit`, as the search takes them.
std::vector<Candidate> drain(CandidatePicker& picker, Total limit) {
  std::vector<Candidate> taken;
  while (const std::optional<CandidatePicker::Pick> next =
             picker.next([limit](const Candidate&) { return limit; })) {
    if (next->candidate.bound > limit) break;
    taken.push_back(next->candidate);
    picker.pop();
  }
  return taken;
}

TEST(CandidatePicker, GivesEveryGuessThatSplitsTheSetInSearchOrder) {
  for (const Board& board : {Board{4, 4, true}, Board{3, 5, true}}) {
    NodeTables b(board);
    for (const NodeCase& node : nodesOf(b.grid)) {
      GuessClasses classes;
      if (node.wholeBoard) {
        classes.assign(wholeBoardSymmetry(board, b.permutations), b.permutations);
      }
      for (const Budget budget : {unlimitedBudget, 4, 3, 2}) {
        SCOPED_TRACE(boardName(board) + ", " + node.name + ", budget " + std::to_string(budget));
        b.picker.start(node.set, budget, infiniteTotal, classes);
        const std::vector<Candidate> taken = drain(b.picker, infiniteTotal);

        // Real guesses with exact bounds, strictly in search order (so each at most once).
        for (std::size_t k = 0; k < taken.size(); ++k) {
          EXPECT_FALSE(taken[k].provisional);
          EXPECT_NE(taken[k].kind, GuessKind::outsideStandIn);
          const bool inSet = std::binary_search(node.set.begin(), node.set.end(), taken[k].guess);
          EXPECT_EQ(taken[k].fits(), inSet) << taken[k].guess;
          if (k > 0) {
            EXPECT_TRUE(searchesBefore(taken[k - 1], taken[k])) << k;
          }
        }
        // Every guess that leads its class and splits the set: any of its codes, and any other
        // code with more than one answer on it.
        std::vector<ShortIndex> expected;
        for (std::size_t g = 0; g < b.grid.size(); ++g) {
          const auto guess = static_cast<ShortIndex>(g);
          const bool inSet = std::binary_search(node.set.begin(), node.set.end(), guess);
          if (classes.isLeader(g) && (inSet || answerCount(b.grid, node.set, guess) > 1)) {
            expected.push_back(guess);
          }
        }
        std::vector<ShortIndex> guesses(taken.size());
        std::transform(taken.begin(), taken.end(), guesses.begin(),
                       [](const Candidate& c) { return c.guess; });
        std::sort(guesses.begin(), guesses.end());
        EXPECT_EQ(guesses, expected);
        EXPECT_EQ(b.picker.leastBound(), infiniteTotal);

        if (node.wholeBoard) {
          // The first guesses of the board are its own guesses in the same order.
          std::vector<Candidate> fitting;
          std::copy_if(taken.begin(), taken.end(), std::back_inserter(fitting),
                       [](const Candidate& c) { return c.fits(); });
          const std::vector<Candidate> first = b.picker.firstGuesses(node.set, budget, classes);
          ASSERT_EQ(first.size(), fitting.size());
          for (std::size_t k = 0; k < first.size(); ++k) {
            EXPECT_EQ(first[k].guess, fitting[k].guess);
            EXPECT_EQ(first[k].bound, fitting[k].bound);
          }
        }
      }
    }
  }
}

// Within a limit the picker gives the guesses whose exact bounds meet it, in the same order as
// without one: the weaker bounds it lists by (provisional ones, the outside guesses' common one)
// must never exceed the exact ones. The guesses beyond the limit keep a proven lower bound,
// which a refuted node reports.
TEST(CandidatePicker, WithinALimitGivesTheSameFirstGuessesAndBoundsTheRest) {
  for (const Board& board : {Board{4, 4, true}, Board{3, 5, true}}) {
    NodeTables b(board);
    const GuessClasses none;
    for (const NodeCase& node : nodesOf(b.grid)) {
      if (node.wholeBoard) continue;
      for (const Budget budget : {unlimitedBudget, 3}) {
        b.picker.start(node.set, budget, infiniteTotal, none);
        const std::vector<Candidate> all = drain(b.picker, infiniteTotal);
        ASSERT_FALSE(all.empty());
        std::vector<Total> limits = {0};
        for (const std::size_t k :
             {std::size_t{0}, all.size() / 3, all.size() / 2, all.size() - 1}) {
          limits.push_back(all[k].bound - 1);
          limits.push_back(all[k].bound);
        }
        for (const Total limit : limits) {
          if (limit >= infiniteTotal) continue;  // every guess is within it
          SCOPED_TRACE(boardName(board) + ", " + node.name + ", budget " + std::to_string(budget) +
                       ", limit " + std::to_string(limit));
          b.picker.start(node.set, budget, limit, none);
          const std::vector<Candidate> taken = drain(b.picker, limit);
          const auto beyond = std::find_if(all.begin(), all.end(),
                                           [limit](const Candidate& c) { return c.bound > limit; });
          ASSERT_EQ(taken.size(), static_cast<std::size_t>(beyond - all.begin()));
          for (std::size_t k = 0; k < taken.size(); ++k) {
            EXPECT_EQ(taken[k].guess, all[k].guess);
            EXPECT_EQ(taken[k].bound, all[k].bound);
          }
          const Total rest = b.picker.leastBound();
          EXPECT_GT(rest, limit);
          if (beyond != all.end()) {
            EXPECT_LE(rest, beyond->bound);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace codebreaker::solver
