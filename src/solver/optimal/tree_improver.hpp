// The best complete strategy while the exact search runs, made better from the leaves up.
//
// The search starts from a whole strategy (the best look-ahead rule's tree, or the tree a saved
// search left) and solves exactly the set of codes at each of its nodes two levels or more below
// the root, the smallest sets first: where the optimum of a set beats the subtree the strategy
// plays there, that subtree is replaced, and every node above it gains the difference. The
// root's children are the parts of the root's guess, which the search of the first guesses
// solves in any case; it hands them over as it does (adoptChild), instead of solving them twice.
//
// Small sets cost little to solve and many of them gain a guess or two, so the total falls from
// the first seconds; large sets may take longer than the run has. So each set is given a budget
// of searched nodes, 4,096 at first; one that spends it goes back in line with four times as
// much, behind every set of a smaller budget, so that no large set holds up the small ones. What
// a stopped search proved of the sets below stays in the search's memory, so a retry starts
// where the last one stopped.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "solver/board/decision_tree.hpp"
#include "solver/optimal/optimal_search.hpp"
#include "solver/optimal/remote.hpp"
#include "solver/optimal/set_solver.hpp"

namespace codebreaker::solver {

class StrategyWriter;

// A tree as TreeImprover::write gives it: which nodes are known to be optimal subtrees.
struct ImprovedTree {
  DecisionTree tree;
  std::vector<bool> proven;  // per node of `tree`
  std::uint64_t total = 0;
};

class TreeImprover {
 public:
  // The budget of searched nodes a set is first given.
  static constexpr std::uint64_t firstBudget = 4096;

  // Improves `start`, a strategy for `all` (every code, sorted) within `budget` guesses.
  // `proven`, empty or one flag per node of `start`, names the nodes known to be optimal
  // already. `shared` must outlive the improver.
  TreeImprover(const SearchShared& shared, std::span<const ShortIndex> all, Budget budget,
               const DecisionTree& start, const std::vector<bool>& proven);

  // Settles the nodes two levels or more below the root, each within its budget (see the top
  // of this file), with `crew`, until every one is settled or the run stops; calls
  // `settled` after each node is settled (from the searching threads, one call at a time).
  // Returns the nodes searched.
  std::uint64_t run(const SearchCrew& crew, const std::function<void()>& settled);

  // Takes `total`, which the search of the first guesses proved to be the optimum of the part
  // that `answer` leaves of the root's guess, for the root's child of that answer: the run
  // leaves the root's children to that search, which solves them as parts of a first guess.
  void adoptChild(Searcher& searcher, AnswerSlot answer, Total total);

  // The root's guess.
  [[nodiscard]] ShortIndex rootGuess() const { return nodes_[0].guess; }

  // The total of the strategy as it is now.
  [[nodiscard]] std::uint64_t total() const { return rootTotal_.load(); }
  // The nodes below the root settled so far, and their number. A settled node's subtree is
  // optimal, and so is every subtree below it.
  [[nodiscard]] std::size_t settledCount() const { return settledCount_.load(); }
  [[nodiscard]] std::size_t nodeCount() const { return nodes_.size() - 1; }
  // The nodes run() settles: those two levels or more below the root.
  [[nodiscard]] bool ownsNode(std::uint32_t index) const {
    return index != 0 && nodes_[index].parent != 0;
  }

  // Writes the strategy as it is now with `writer` (any thread, while the run goes on).
  ImprovedTree write(StrategyWriter& writer) const;

 private:
  // A node of the starting tree, as it stays.
  struct Node {
    std::uint32_t parent = 0;  // the root is its own parent
    std::vector<ShortIndex> set;
    Budget budget = 0;
    ShortIndex guess = 0;
    // Per branch: the answer and the child node, or none for all pegs exact.
    std::vector<std::pair<AnswerSlot, std::optional<std::uint32_t>>> branches;
  };
  // What is known of a node as the run goes.
  struct Known {
    std::uint64_t total = 0;  // of its subtree as it is now
    bool settled = false;     // its subtree is optimal
    // Its first guess and total once the search has replaced its subtree.
    std::optional<std::pair<ShortIndex, Total>> optimum;
  };

  // Adds node `treeNode` of `start`, and those below it, for the codes `set`; returns its
  // index.
  std::uint32_t addNode(const DecisionTree& start, std::uint32_t treeNode, std::uint32_t parent,
                        std::vector<ShortIndex> set, Budget budget,
                        const std::vector<bool>& proven);
  // Tries to settle node `index` within the searcher's budget; false when the budget was spent
  // or the run stopped first.
  bool settle(SetSolver& solver, std::uint32_t index);
  // True when a node above node `index` was replaced; the caller holds the mutex.
  [[nodiscard]] bool replacedAbove(std::uint32_t index) const;
  // Takes the optimum found for node `index`, unless a node above it was replaced already.
  void replace(std::uint32_t index, ShortIndex guess, Total total);
  std::uint32_t writeNode(StrategyWriter& writer, std::uint32_t index,
                          const std::vector<Known>& known, std::vector<bool>& proven) const;

  const SearchShared& shared_;
  std::vector<Node> nodes_;   // node 0 the root; parents before their children
  std::vector<Known> known_;  // per node
  mutable std::mutex mutex_;  // guards known_
  std::atomic<std::uint64_t> rootTotal_{0};
  std::atomic<std::size_t> settledCount_{0};
};

}  // namespace codebreaker::solver
