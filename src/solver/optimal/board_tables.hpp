// What the searches of one board read, built once a run (in each process of a run spread over
// several): the answers between its codes, the bounds of sets by size, the permutations of its
// codes and the memory of solved sets, which the search fills and the rewriting of its tree reads.
#pragma once

#include <memory>
#include <vector>

#include "solver/board/codes.hpp"
#include "solver/counting/answer_grid.hpp"
#include "solver/optimal/lower_bound.hpp"
#include "solver/optimal/optimal.hpp"
#include "solver/optimal/optimal_search.hpp"
#include "solver/optimal/solved_cache.hpp"
#include "solver/symmetry/symmetry.hpp"

namespace codebreaker::solver {

struct BoardTables {
  // The tables of `codes`' board within options.memoryMegabytes, the table of answers scored on
  // `threads` threads. Throws MemoryShort when the table of answers does not fit.
  BoardTables(const Codes& codes, const OptimalOptions& options, unsigned threads);

  // The tables as a search reads them, with `stop` to stop it.
  [[nodiscard]] SearchShared shared(StopSignal& stop, const SearchSettings& settings) const {
    return {grid, bounds, permutations, cache.get(), stop, settings};
  }

  std::unique_ptr<SolvedCache> cache;  // null: no memory of solved sets
  AnswerGrid grid;
  SizeBounds bounds;
  CodePermutations permutations;
  std::vector<ShortIndex> all;  // every code
};

}  // namespace codebreaker::solver
