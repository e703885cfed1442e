// The order in which a node of the optimal search takes its guesses, apart from the cuts the
// search makes against its best guess so far.
//
// A node lists its own guesses first, each with a lower bound on the total it leads to, and one
// stand-in for the guesses outside its set, whose common bound is weaker: on small sets a
// fitting guess usually settles the node before the outside guesses are worth listing. The
// candidates form a heap, least first in search order (bound, then the tie rules). Two kinds of
// entry are settled only when they reach the top, and only when the search would take them: a
// provisional bound, made exact, and the stand-in, replaced by the outside guesses within the
// limit it reached the top with. So the guesses come out in the order of their exact bounds,
// and the work of bounding a guess is spent only on guesses the search may still try.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "solver/counting/answer_grid.hpp"
#include "solver/optimal/lower_bound.hpp"
#include "solver/optimal/totals.hpp"
#include "solver/symmetry/symmetry.hpp"

namespace codebreaker::solver {

// What a candidate of a node stands for.
enum class GuessKind : std::uint8_t {
  outside,         // a guess that is not one of the node's codes
  fitting,         // a guess that is one of the node's codes, which the tie rules prefer
  outsideStandIn,  // every guess outside the node's set, not listed yet
};

// A guess to try at a node, with a proven lower bound on the total it leads to. Nodes keep
// their candidates in heaps on the hot path of the search, so the struct stays eight bytes.
struct Candidate {
  Total bound = 0;
  ShortIndex guess = 0;  // 0 for the stand-in, so that it ties no later than any outside guess
  GuessKind kind = GuessKind::outside;
  bool provisional = false;  // `bound` is a weaker bound, to be made exact before use

  [[nodiscard]] constexpr bool fits() const { return kind == GuessKind::fitting; }
};
static_assert(sizeof(Candidate) <= 8);

// True when `a` wins over `b` at equal totals: a fitting guess first, then code order.
constexpr bool winsTie(const Candidate& a, const Candidate& b) {
  if (a.fits() != b.fits()) return a.fits();
  return a.guess < b.guess;
}

// The order in which a node tries its guesses: lower bound first, then the tie rules.
constexpr bool searchesBefore(const Candidate& a, const Candidate& b) {
  if (a.bound != b.bound) return a.bound < b.bound;
  return winsTie(a, b);
}

// searchesBefore as a function object, which sorting inlines.
struct SearchOrder {
  constexpr bool operator()(const Candidate& a, const Candidate& b) const {
    return searchesBefore(a, b);
  }
};

// The reverse of the search order, for heaps whose top is the first candidate to try.
struct LaterInSearch {
  constexpr bool operator()(const Candidate& a, const Candidate& b) const {
    return searchesBefore(b, a);
  }
};

// The candidates of one node, taken in search order; see the top of this file. One picker
// serves every node searched at one depth, reusing its memory.
class CandidatePicker {
 public:
  // The next candidate the search looks at, and the limit its total must meet.
  struct Pick {
    Candidate candidate;
    Total limit = 0;
  };

  // A picker over `grid` with `bounds`, which must outlive it.
  CandidatePicker(const AnswerGrid& grid, const SizeBounds& bounds);

  // Starts a node of `set` (sorted codes) with `budget` guesses left, its own included: lists
  // the set's own guesses, one of each class of `classes`, and the stand-in for the outside
  // guesses, each when its bound is at most `limit`. `set` and `classes` must outlive the node.
  void start(std::span<const ShortIndex> set, Budget budget, Total limit,
             const GuessClasses& classes);

  // The first candidate in search order that is a guess to evaluate, its bound exact, or whose
  // bound exceeds its limit, `limitOf(candidate)`; it stays at the top until `pop`. Nothing when
  // none is left. On the way, the provisional bounds and the stand-in that reach the top within
  // their limits are settled (see the top of this file).
  template <class LimitOf>
  std::optional<Pick> next(const LimitOf& limitOf);

  // Removes the candidate at the top: taken by the search, or passed over.
  void pop() {
    std::pop_heap(heap_.begin(), heap_.end(), LaterInSearch{});
    heap_.pop_back();
  }

  // The least bound of the guesses left out of the node's list for exceeding their limits.
  [[nodiscard]] Total leastDropped() const { return dropped_; }
  // A proven lower bound on the total of any guess not taken yet: those left in the heap and
  // those left out of it.
  [[nodiscard]] Total leastBound() const {
    return heap_.empty() ? dropped_ : std::min(dropped_, heap_.front().bound);
  }

  // The first guesses of a whole board `set` with `budget` guesses: its own guesses, one of
  // each class of `classes`, in search order, each with its exact bound.
  std::vector<Candidate> firstGuesses(std::span<const ShortIndex> set, Budget budget,
                                      const GuessClasses& classes);

 private:
  // Takes `set`, `budget` and `classes` as those of the node to list.
  void setNode(std::span<const ShortIndex> set, Budget budget, const GuessClasses& classes);
  // Lists the set's own guesses whose bound is at most `limit`.
  void listFittingGuesses(Total limit);
  // Adds the guesses outside the set whose bound is at most `limit` to the heap.
  void listOutsideGuesses(Total limit);
  // Puts `c`, taken from the top with a provisional bound, back with its exact bound.
  void makeExact(const Candidate& c);
  // The exact bound of `guess` of kind `kind` on the node, or nothing when it leaves the set
  // whole.
  [[nodiscard]] std::optional<Total> exactBound(ShortIndex guess, GuessKind kind) const;
  // True when a guess leaving `unsolved` codes in `parts` parts has the bound its count of
  // answers gives, whatever the sizes of the parts.
  [[nodiscard]] bool countSettlesBound(std::size_t unsolved, std::size_t parts) const;
  // Keeps `c` when its bound is within `limit`, else remembers the bound among those dropped.
  void keepWithin(const Candidate& c, Total limit);
  [[nodiscard]] bool isSmall() const { return set_.size() <= bounds_.smallSetLimit(); }

  const AnswerGrid& grid_;
  const SizeBounds& bounds_;
  std::span<const ShortIndex> set_;
  Budget budgetAfter_ = 0;  // the guesses left after the node's own
  const GuessClasses* classes_ = nullptr;
  std::vector<Candidate> heap_;        // least first in search order
  std::vector<std::uint8_t> summary_;  // every guess's answers on the set
  bool summarised_ = false;            // `summary_` holds the node's set
  Total dropped_ = infiniteTotal;      // the least bound of the guesses not listed
};

template <class LimitOf>
std::optional<CandidatePicker::Pick> CandidatePicker::next(const LimitOf& limitOf) {
  while (!heap_.empty()) {
    const Candidate c = heap_.front();
    const Total limit = limitOf(c);
    const bool settled = !c.provisional && c.kind != GuessKind::outsideStandIn;
    // A candidate beyond its limit is the search's to cut, as it stands: settling it could
    // only raise its bound.
    if (settled || c.bound > limit) return Pick{c, limit};
    pop();
    if (c.provisional) {
      makeExact(c);
    } else {
      listOutsideGuesses(limit);
    }
  }
  return std::nullopt;
}

}  // namespace codebreaker::solver
