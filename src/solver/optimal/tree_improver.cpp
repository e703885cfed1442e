#include "solver/optimal/tree_improver.hpp"

#include <algorithm>
#include <map>
#include <numeric>
#include <queue>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "solver/optimal/search_threads.hpp"
#include "solver/optimal/strategy_writer.hpp"
#include "solver/trees/tree_writer.hpp"

namespace codebreaker::solver {

TreeImprover::TreeImprover(const SearchShared& shared, std::span<const ShortIndex> all,
                           Budget budget, const DecisionTree& start,
                           const std::vector<bool>& proven)
    : shared_(shared) {
  if (start.nodes.empty()) throw std::invalid_argument("no strategy to improve");
  addNode(start, 0, 0, std::vector<ShortIndex>(all.begin(), all.end()), budget, proven);
  // Totals from the leaves up: children come after their parents.
  for (std::size_t i = nodes_.size(); i-- > 0;) {
    known_[i].total += nodes_[i].set.size();
    if (i != 0) known_[nodes_[i].parent].total += known_[i].total;
  }
  rootTotal_ = known_[0].total;
  settledCount_ = static_cast<std::size_t>(
      std::count_if(known_.begin() + 1, known_.end(), [](const Known& k) { return k.settled; }));
}

std::uint32_t TreeImprover::addNode(const DecisionTree& start, std::uint32_t treeNode,
                                    std::uint32_t parent, std::vector<ShortIndex> set,
                                    Budget budget, const std::vector<bool>& proven) {
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  const DecisionTree::Node& from = start.nodes.at(treeNode);
  std::vector<ShortIndex> buffer;
  const Split split = splitByAnswer(shared_.grid, set, static_cast<ShortIndex>(from.guess), buffer);
  if (split.count != from.branchCount) {
    throw std::invalid_argument("the strategy's branches are not the answers of its codes");
  }
  nodes_.push_back({parent, std::move(set), budget, static_cast<ShortIndex>(from.guess), {}});
  // A node of one code guessed, or of two with one of them guessed, cannot do better.
  const std::size_t n = nodes_[index].set.size();
  const bool trivial = n == 1 || (n == 2 && split.count == 2 &&
                                  (split.parts[0].answer == shared_.grid.solved() ||
                                   split.parts[1].answer == shared_.grid.solved()));
  known_.push_back({0, trivial || (treeNode < proven.size() && proven[treeNode]), std::nullopt});
  for (std::size_t k = 0; k < split.count; ++k) {
    const Part& part = split.parts[k];
    const DecisionTree::Branch& branch = start.branches.at(from.firstBranch + k);
    if (branch.answer != part.answer) {
      throw std::invalid_argument("the strategy's branches are not the answers of its codes");
    }
    std::optional<std::uint32_t> child;
    if (part.answer != shared_.grid.solved()) {
      if (branch.next == DecisionTree::solved) {
        throw std::invalid_argument("the strategy stops before it solves a code");
      }
      child = addNode(start, branch.next, index,
                      std::vector<ShortIndex>(buffer.begin() + part.begin,
                                              buffer.begin() + part.begin + part.size),
                      childBudget(budget), proven);
    }
    nodes_[index].branches.emplace_back(part.answer, child);
  }
  return index;
}

std::uint64_t TreeImprover::run(const SearchCrew& crew, const std::function<void()>& settled) {
  // The open nodes below the root by (budget, size): each is taken with the least budget given
  // to any node left and, among those, the smallest set; a node that spends its budget goes back
  // with four times as much. Ties in the order of the tree, so that with one job the run is the
  // same every time. No thread waits for another between budgets.
  //
  // A node that spent its budget is retried by a solver of the same memory of solved sets, which
  // holds what the last try proved of the sets below it: a process of its own elsewhere would
  // start again from nothing. So it waits in its memory's line, which only that memory's solvers
  // take from, beside the line of nodes never tried; once both are empty a solver takes from
  // another memory's line rather than stay idle. In one process every solver shares one memory,
  // and the two lines give the order of one.
  constexpr std::uint64_t maxBudget = std::uint64_t{1} << 60U;
  struct Open {
    std::uint64_t budget;
    std::size_t size;
    std::uint32_t index;
    bool operator>(const Open& other) const {
      return std::tie(budget, size, index) > std::tie(other.budget, other.size, other.index);
    }
  };
  using Line = std::priority_queue<Open, std::vector<Open>, std::greater<>>;
  Line open;
  for (std::uint32_t i = 1; i < nodes_.size(); ++i) {
    if (!known_[i].settled && ownsNode(i)) open.push({firstBudget, nodes_[i].set.size(), i});
  }
  std::map<const void*, Line> retries;  // by memory of solved sets
  std::mutex openMutex;
  std::mutex settledMutex;
  // The line a solver of `memory` takes its next node from, or none when every line is empty.
  const auto lineFor = [&](const void* memory) -> Line* {
    Line& own = retries[memory];
    if (!open.empty() || !own.empty()) {
      if (own.empty()) return &open;
      if (open.empty()) return &own;
      return open.top() > own.top() ? &own : &open;
    }
    Line* other = nullptr;
    for (auto& [otherMemory, line] : retries) {
      if (!line.empty() && (other == nullptr || other->top() > line.top())) other = &line;
    }
    return other;
  };
  return searchOnThreads(shared_, crew, [&](SetSolver& solver) {
    while (!shared_.stop.stopped()) {
      Open next{};
      {
        const std::lock_guard lock(openMutex);
        Line* line = lineFor(solver.memory());
        if (line == nullptr) break;
        next = line->top();
        line->pop();
      }
      solver.limitNodes(next.budget);
      if (!settle(solver, next.index)) {
        const std::lock_guard lock(openMutex);
        retries[solver.memory()].push(
            {std::min(next.budget * 4, maxBudget), next.size, next.index});
        continue;
      }
      ++settledCount_;
      const std::lock_guard lock(settledMutex);
      if (settled) settled();
    }
    solver.limitNodes(0);
  });
}

bool TreeImprover::settle(SetSolver& solver, std::uint32_t index) {
  const Node& node = nodes_[index];
  std::uint64_t current = 0;
  {
    const std::lock_guard lock(mutex_);
    // Below a replaced node, the subtree left is no longer played.
    if (replacedAbove(index)) {
      known_[index].settled = true;
      return true;
    }
    current = known_[index].total;
  }
  // With the current total as its limit the search finds the set's optimum, which the search of
  // the first guesses may then find in its memory; only a strictly better one is taken.
  const SetResult r = solver.solve(node.set, node.budget, cappedTotal(current));
  if (solver.budgetSpent() || shared_.stop.stopped()) return false;
  if (r.exact && r.total < current) replace(index, r.guess, r.total);
  const std::lock_guard lock(mutex_);
  known_[index].settled = true;
  return true;
}

void TreeImprover::adoptChild(Searcher& searcher, AnswerSlot answer, Total total) {
  for (const auto& [branch, child] : nodes_[0].branches) {
    if (branch != answer || !child) continue;
    std::uint64_t current = 0;
    {
      const std::lock_guard lock(mutex_);
      if (known_[*child].settled) return;
      current = known_[*child].total;
    }
    // The guess to play comes from the search's memory, which holds the set just solved.
    const Node& node = nodes_[*child];
    const SetResult r = searcher.solve(node.set, node.budget, total);
    if (!r.exact || r.total != total) return;
    if (total < current) replace(*child, r.guess, total);
    const std::lock_guard lock(mutex_);
    if (!known_[*child].settled) {
      known_[*child].settled = true;
      ++settledCount_;
    }
    return;
  }
}

bool TreeImprover::replacedAbove(std::uint32_t index) const {
  for (std::uint32_t above = index; above != 0;) {
    above = nodes_[above].parent;
    if (known_[above].optimum) return true;
  }
  return false;
}

void TreeImprover::replace(std::uint32_t index, ShortIndex guess, Total total) {
  const std::lock_guard lock(mutex_);
  // A node above that was replaced already holds an optimal subtree of its own.
  if (replacedAbove(index)) return;
  const std::uint64_t gain = known_[index].total - total;
  known_[index].optimum.emplace(guess, total);
  for (std::uint32_t at = index;; at = nodes_[at].parent) {
    known_[at].total -= gain;
    if (at == 0) break;
  }
  rootTotal_ = known_[0].total;
}

ImprovedTree TreeImprover::write(StrategyWriter& writer) const {
  std::vector<Known> known;
  {
    const std::lock_guard lock(mutex_);
    known = known_;
  }
  ImprovedTree written;
  writeNode(writer, 0, known, written.proven);
  written.tree = writer.take();
  written.total = known[0].total;
  return written;
}

std::uint32_t TreeImprover::writeNode(StrategyWriter& writer, std::uint32_t index,
                                      const std::vector<Known>& known,
                                      std::vector<bool>& proven) const {
  const Node& node = nodes_[index];
  const std::size_t first = writer.size();
  if (const auto& optimum = known[index].optimum) {
    const std::uint32_t written =
        writer.writeOptimal(node.set, node.budget, optimum->first, optimum->second);
    proven.resize(writer.size(), true);
    return written;
  }
  const std::uint32_t written = writer.addNode(node.guess, node.branches.size());
  proven.resize(first + 1, known[index].settled);
  for (std::size_t k = 0; k < node.branches.size(); ++k) {
    const auto& [answer, child] = node.branches[k];
    writer.setBranch(written, k, answer,
                     child ? writeNode(writer, *child, known, proven) : DecisionTree::solved);
  }
  return written;
}

}  // namespace codebreaker::solver
