/*
 * Tests the weighing rules: the weight PartWeights gives a split under each Rule and the floor
 * weight of the most balanced split. It also tests how GuessPicker orders offers, by weight, then
 * fit, then code index, under each offer order and tolerance. Last, it checks that rule names map
 * back to rules.
 */
#include "solver/counting/look_ahead_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace codebreaker::solver {
namespace {

// A split of codes into part sizes and its expected weight under each of the four rules.
struct WeightCase {
  std::vector<std::uint32_t> counts;
  double worst;
  double size;
  double parts;
  double entropy;
};

TEST(PartWeightsTest, WeighsEachRule) {
  // For {3, 1, 1, 0}: worst is the largest part, 3. Size is the sum of squares, 9 + 1 + 1 = 11.
  // Parts is minus the count of non-empty parts, -3. Entropy is the sum of n log2 n, 3 log2 3.
  const WeightCase cases[] = {
      {{3, 1, 1, 0}, 3, 11, -3, 4.754887502163468},  // 3 log2 3
      {{1, 1, 1, 1}, 1, 4, -4, 0},
      {{0, 8, 0}, 8, 64, -1, 24},
      {{2, 0, 2}, 2, 8, -2, 4},
      {{6, 2, 1, 1}, 6, 42, -4, 17.509775004326936},  // 6 log2 6 + 2
  };
  const PartWeights weights(16);
  for (const WeightCase& c : cases) {
    EXPECT_EQ(weights.weigh(Rule::worst, c.counts), c.worst);
    EXPECT_EQ(weights.weigh(Rule::size, c.counts), c.size);
    EXPECT_EQ(weights.weigh(Rule::parts, c.counts), c.parts);
    EXPECT_NEAR(weights.weigh(Rule::entropy, c.counts), c.entropy, 1e-12);
  }
}

// 10 codes in 4 parts: worst 3, size 9 + 9 + 4 + 4 = 26, entropy 2 * 3 log2 3 + 2 * 2 = 13.51.
TEST(PartWeightsTest, FloorsAreTheBalancedSplit) {
  // 10 codes in at most 4 parts: 3 3 2 2 at best; 3 codes in 14 parts: 1 1 1.
  EXPECT_EQ(PartWeights::floor(Rule::worst, 10, 4), 3);
  EXPECT_EQ(PartWeights::floor(Rule::size, 10, 4), 26);
  EXPECT_EQ(PartWeights::floor(Rule::parts, 10, 4), -4);
  EXPECT_NEAR(PartWeights::floor(Rule::entropy, 10, 4), 13.509775004326936, 1e-12);
  EXPECT_EQ(PartWeights::floor(Rule::worst, 3, 14), 1);
  EXPECT_EQ(PartWeights::floor(Rule::size, 3, 14), 3);
  EXPECT_EQ(PartWeights::floor(Rule::parts, 3, 14), -3);
  EXPECT_EQ(PartWeights::floor(Rule::entropy, 3, 14), 0);
}

// One candidate guess given to the picker, with its weight and whether it fits.
struct Offer {
  std::uint32_t guess;
  double weight;
  bool fits;
};

struct PickCase {
  const char* what;
  double tolerance;
  std::vector<Offer> offers;
  std::uint32_t pick;
};

TEST(GuessPickerTest, PicksByWeightThenFitThenCodeOrderInAnyOfferOrder) {
  // Lowest weight wins; within the tolerance, a fitting guess wins; then the lower code index
  // wins. In the chain case guess 1 is 1.2e-9 above the lowest, so its fit does not count, and 2
  // beats 4 by code order.
  const PickCase cases[] = {
      {"lower weight beats fit", 0, {{5, 2.0, true}, {3, 1.0, false}}, 3},
      {"fit breaks a tie", 0, {{2, 1.0, false}, {7, 1.0, true}}, 7},
      {"code order breaks a tie", 0, {{9, 1.0, true}, {4, 1.0, true}, {6, 1.0, false}}, 4},
      {"no tolerance for exact rules", 0, {{1, 10.0, false}, {6, 10.0 + 1e-12, true}}, 1},
      {"within 1e-9 is a tie", 1e-9, {{1, 10.0, false}, {6, 10.0 + 5e-10, true}}, 6},
      {"past 1e-9 is not", 1e-9, {{1, 10.0, false}, {6, 10.0 + 2e-9, true}}, 1},
      {"ties within 1e-9 by code order", 1e-9, {{8, 10.0, false}, {3, 10.0 + 5e-10, false}}, 3},
      // Ties are measured from the lowest weight, not from each other.
      {"no chain of ties", 1e-9, {{2, 0.0, false}, {4, 0.6e-9, false}, {1, 1.2e-9, true}}, 2},
  };
  for (const PickCase& c : cases) {
    std::vector<Offer> offers = c.offers;
    // The offers are sorted by guess first so that next_permutation starts at the lowest order and
    // visits every order.
    std::sort(offers.begin(), offers.end(),
              [](const Offer& a, const Offer& b) { return a.guess < b.guess; });
    do {
      GuessPicker picker(0.0, offers.size());
      // The tolerance is set by reset before any offer is made.
      picker.reset(c.tolerance);
      for (const Offer& offer : offers) picker.offer(offer.guess, offer.weight, offer.fits);
      // The pick must not depend on the order of the offers.
      EXPECT_EQ(picker.pick(), c.pick) << c.what;
    } while (
        std::next_permutation(offers.begin(), offers.end(),
                              [](const Offer& a, const Offer& b) { return a.guess < b.guess; }));
  }
}

TEST(RuleTest, NamesRoundTrip) {
  // Every rule's name maps back to that rule; an unknown name gives an empty optional.
  for (const Rule rule : lookAheadRules) EXPECT_EQ(ruleNamed(ruleName(rule)), rule);
  EXPECT_FALSE(ruleNamed("knuth").has_value());
}

}  // namespace
}  // namespace codebreaker::solver
