// The optimal search with slots of "another process" that is this one: a SetService with its
// own tables and memory behind each slot, as an MPI worker holds them. Whatever solves the sets,
// the search must find the same tree, honest bounds when stopped, and what the other memory
// proved must let this one write the tree without searching again.
#include "solver/optimal/remote.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "optimal_test_support.hpp"
#include "solver/optimal/board_tables.hpp"
#include "solver/optimal/optimal.hpp"
#include "solver/optimal/set_service.hpp"
#include "solver/optimal/strategy_writer.hpp"
#include "solver/strategies/greedy_tree.hpp"
#include "solver/trees/decision_tree_check.hpp"

namespace codebreaker::solver {
namespace {

using testing::boardName;
using testing::renderTree;

// Remote slots served in this process by SetServices of their own, `slotsEach` slots per
// service; sets of every size are handed to them.
class LoopbackSolvers final : public RemoteSolvers {
 public:
  LoopbackSolvers(unsigned services, unsigned slotsEach)
      : services_(services), slotsEach_(slotsEach) {}

  unsigned open(const Board& board, const OptimalOptions& options, StopSignal&) override {
    OptimalOptions own = options;
    own.jobs = slotsEach_;
    for (unsigned k = 0; k < services_; ++k) {
      open_.push_back(std::make_unique<SetService>(board, own));
    }
    return services_ * slotsEach_;
  }
  std::unique_ptr<SetSolver> solver(unsigned k, const SearchShared& shared) override {
    SetService& service = *open_.at(k / slotsEach_);
    const unsigned slot = k % slotsEach_;
    return std::make_unique<SlotSolver>(
        shared,
        [this, &service, slot](const SetTask& task) {
          ++exchanges_;
          return service.solve(slot, task);
        },
        &service, 1);
  }
  void close() override { open_.clear(); }

  [[nodiscard]] std::uint64_t exchanges() const { return exchanges_; }

 private:
  unsigned services_;
  unsigned slotsEach_;
  std::vector<std::unique_ptr<SetService>> open_;
  std::atomic<std::uint64_t> exchanges_{0};
};

struct Crew {
  unsigned jobs;
  unsigned services;
  unsigned slotsEach;
};

TEST(RemoteSolvers, AnyCrewFindsTheTreeOfOneThread) {
  const std::vector<Crew> crews = {{1, 1, 1}, {1, 2, 1}, {2, 1, 2}, {1, 3, 2}};
  std::uint64_t exchanges = 0;
  for (const Board& board :
       {Board{4, 4, true}, Board{3, 5, true}, Board{4, 5, false}, Board{4, 5, true}}) {
    const Codes codes(board);
    const OptimalResult alone = findOptimal(codes, {});
    for (const Crew& crew : crews) {
      LoopbackSolvers remote(crew.services, crew.slotsEach);
      OptimalOptions options;
      options.jobs = crew.jobs;
      options.remote = &remote;
      const OptimalResult spread = findOptimal(codes, options);
      SCOPED_TRACE(boardName(board) + ", " + std::to_string(crew.jobs) + " jobs and " +
                   std::to_string(crew.services) + " x " + std::to_string(crew.slotsEach));
      exchanges += remote.exchanges();
      EXPECT_TRUE(spread.proved);
      EXPECT_EQ(spread.upperBound, alone.upperBound);
      EXPECT_EQ(renderTree(spread.tree, codes), renderTree(alone.tree, codes));
    }
  }
  EXPECT_GT(exchanges, 0U);
}

// A node limit counts the other memories' nodes too: the search stops, with a valid strategy
// and bounds around the optimum.
TEST(RemoteSolvers, NodeLimitCountsTheirNodesAndKeepsTheBoundsHonest) {
  const Codes codes({4, 6, true});
  const OptimalResult alone = findOptimal(codes, {});
  for (const std::uint64_t limit : {std::uint64_t{2000}, alone.nodes / 3}) {
    LoopbackSolvers remote(2, 1);
    OptimalOptions options;
    options.remote = &remote;
    options.nodeLimit = limit;
    const OptimalResult stopped = findOptimal(codes, options);
    SCOPED_TRACE(limit);
    EXPECT_FALSE(stopped.proved);
    EXPECT_EQ(checkStrategy(stopped.tree, codes), "");
    EXPECT_LE(stopped.lowerBound, alone.upperBound);
    EXPECT_GE(stopped.upperBound, alone.upperBound);
  }
}

// What another memory proved of a set, restored into this one, writes the set's optimal tree
// as a search of this one would, searching again only the sets too small to remember.
TEST(RemoteSolvers, SolvedEntriesWriteTheTreeWithoutASearch) {
  for (const Board& board : {Board{4, 5, true}, Board{4, 6, false}}) {
    const Codes codes(board);
    OptimalOptions options;
    StopSignal never(0, 0);
    const BoardTables there(codes, options, 1);
    const SearchShared thereShared = there.shared(never, options.settings);
    Searcher searcher(thereShared);
    const SetResult solved = searcher.solve(there.all, rootBudget(0), infiniteTotal);
    ASSERT_TRUE(solved.exact);
    const std::vector<SolvedCache::RawEntry> entries =
        searcher.solvedEntries(there.all, rootBudget(0));

    const auto writeWith = [&](const std::vector<SolvedCache::RawEntry>& known) {
      const BoardTables here(codes, options, 1);
      here.cache->restore(known, codes.size());
      const SearchShared shared = here.shared(never, options.settings);
      GreedyStrategy greedy(here.grid);
      StrategyWriter writer(shared, greedy);
      writer.writeOptimal(here.all, rootBudget(0), solved.guess, solved.total);
      const std::uint64_t nodes = writer.nodes();
      return std::make_pair(renderTree(writer.take(), codes), nodes);
    };
    const auto [plainTree, plainNodes] = writeWith({});
    const auto [knownTree, knownNodes] = writeWith(entries);
    SCOPED_TRACE(boardName(board));
    EXPECT_GT(entries.size(), 1U);
    EXPECT_EQ(knownTree, plainTree);
    // Only the sets too small to remember are searched again.
    EXPECT_LT(knownNodes, plainNodes);
  }
}

}  // namespace
}  // namespace codebreaker::solver
