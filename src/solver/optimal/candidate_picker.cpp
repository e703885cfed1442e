#include "solver/optimal/candidate_picker.hpp"

#include "solver/counting/answer_counts.hpp"

namespace codebreaker::solver {

CandidatePicker::CandidatePicker(const AnswerGrid& grid, const SizeBounds& bounds)
    : grid_(grid), bounds_(bounds), summary_(grid.size()) {}

void CandidatePicker::setNode(std::span<const ShortIndex> set, Budget budget,
                              const GuessClasses& classes) {
  set_ = set;
  budgetAfter_ = childBudget(budget);
  classes_ = &classes;
}

void CandidatePicker::start(std::span<const ShortIndex> set, Budget budget, Total limit,
                            const GuessClasses& classes) {
  setNode(set, budget, classes);
  heap_.clear();
  dropped_ = infiniteTotal;
  summarised_ = false;
  listFittingGuesses(limit);
  // The guesses outside the set wait behind one stand-in, at the bound they all share.
  keepWithin(
      {.bound = bounds_.forOutsideGuess(set.size(), budget), .kind = GuessKind::outsideStandIn},
      limit);
  std::make_heap(heap_.begin(), heap_.end(), LaterInSearch{});
}

std::vector<Candidate> CandidatePicker::firstGuesses(std::span<const ShortIndex> set, Budget budget,
                                                     const GuessClasses& classes) {
  setNode(set, budget, classes);
  std::vector<Candidate> candidates;
  for (const ShortIndex g : set) {
    if (!classes.isLeader(g)) continue;
    if (const std::optional<Total> bound = exactBound(g, GuessKind::fitting)) {
      candidates.push_back({.bound = *bound, .guess = g, .kind = GuessKind::fitting});
    }
  }
  std::sort(candidates.begin(), candidates.end(), SearchOrder{});
  return candidates;
}

void CandidatePicker::listFittingGuesses(Total limit) {
  const std::size_t n = set_.size();
  if (isSmall()) {
    for (const ShortIndex g : set_) {
      if (!classes_->isLeader(g)) continue;
      if (const std::optional<Total> bound = exactBound(g, GuessKind::fitting)) {
        keepWithin({.bound = *bound, .guess = g, .kind = GuessKind::fitting}, limit);
      }
    }
    return;
  }
  // On a larger set every guess's count of answers is found at once, for the guesses outside the
  // set as well; a count gives a provisional bound, made exact when the search comes to it.
  summariseAnswers(grid_, set_, summary_);
  summarised_ = true;
  for (const ShortIndex g : set_) {
    if (!classes_->isLeader(g)) continue;
    const std::size_t parts = (summary_[g] & answerCountMask) - 1U;
    keepWithin({.bound = SizeBounds::forAnswerCount(n, parts, /*fits=*/true),
                .guess = g,
                .kind = GuessKind::fitting,
                .provisional = !countSettlesBound(n - 1, parts)},
               limit);
  }
}

void CandidatePicker::listOutsideGuesses(Total limit) {
  const std::size_t n = set_.size();
  const bool small = isSmall();
  // A guess's count of answers bounds its total from below (every part costs at least 2m - 1),
  // and on small sets gives the bound itself.
  if (!summarised_) summariseAnswers(grid_, set_, summary_);
  for (std::size_t g = 0; g < grid_.size(); ++g) {
    const std::uint8_t summary = summary_[g];
    if ((summary & fitsFlag) != 0) continue;  // a fitting guess, listed already
    const std::size_t parts = summary & answerCountMask;
    if (parts == 1) continue;  // the whole set in one part: no progress
    const auto guess = static_cast<ShortIndex>(g);
    if (!classes_->isLeader(guess)) continue;  // its class's first guess stands for it
    const Total bound = small ? SizeBounds::forGuessOnSmallSet(n, parts, false, budgetAfter_)
                              : SizeBounds::forAnswerCount(n, parts, /*fits=*/false);
    if (bound > limit) {
      dropped_ = std::min(dropped_, bound);
      continue;
    }
    heap_.push_back({.bound = bound,
                     .guess = guess,
                     .kind = GuessKind::outside,
                     .provisional = !small && !countSettlesBound(n, parts)});
    std::push_heap(heap_.begin(), heap_.end(), LaterInSearch{});
  }
}

void CandidatePicker::makeExact(const Candidate& c) {
  // A guess that leaves the set whole is no candidate at all.
  if (const std::optional<Total> bound = exactBound(c.guess, c.kind)) {
    Candidate exact = c;
    exact.bound = *bound;
    exact.provisional = false;
    heap_.push_back(exact);
    std::push_heap(heap_.begin(), heap_.end(), LaterInSearch{});
  }
}

std::optional<Total> CandidatePicker::exactBound(ShortIndex guess, GuessKind kind) const {
  const bool fits = kind == GuessKind::fitting;
  const std::size_t n = set_.size();
  if (isSmall()) {
    const std::size_t parts = answerCount(grid_, set_, guess) - (fits ? 1U : 0U);
    if (!fits && parts == 1) return std::nullopt;
    return SizeBounds::forGuessOnSmallSet(n, parts, fits, budgetAfter_);
  }
  const AnswerCounts counts = answerHistogram(grid_, set_, guess);
  std::uint64_t bound = n;
  for (std::size_t s = 0; s < grid_.slotCount(); ++s) {
    if (counts[s] == 0 || s == grid_.solved()) continue;
    if (counts[s] == n) return std::nullopt;  // one part holding the whole set: no progress
    bound += bounds_.forSet(counts[s], budgetAfter_);
  }
  return cappedTotal(bound);
}

bool CandidatePicker::countSettlesBound(std::size_t unsolved, std::size_t parts) const {
  // The largest part holds at most what the other parts leave; when that is a small set, every
  // part's bound is 2m - 1 (given two guesses after this one), which the count alone sums.
  return budgetAfter_ >= 2 && unsolved + 1 - parts <= bounds_.smallSetLimit();
}

void CandidatePicker::keepWithin(const Candidate& c, Total limit) {
  if (c.bound <= limit) {
    heap_.push_back(c);
  } else {
    dropped_ = std::min(dropped_, c.bound);
  }
}

}  // namespace codebreaker::solver
