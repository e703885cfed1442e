#include "solver/optimal/board_tables.hpp"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace codebreaker::solver {

namespace {

constexpr std::size_t mebibyte = std::size_t{1} << 20U;

// What a search needs beside its table of answers and its memory of solved sets: its sets of
// codes, the searchers' scratch memory and the trees, by the board's number of codes.
constexpr std::size_t otherMegabytes(std::size_t codes) { return 64 + codes / 512; }

// The memory of solved sets the options ask for, if any: by default 64 KiB per code of the
// board, at least 4 MiB and at most 4 GiB, within what the memory budget leaves beside the table
// of answers. Throws MemoryShort when the table does not fit the budget.
std::unique_ptr<SolvedCache> makeCache(const Codes& codes, const OptimalOptions& options) {
  const std::size_t needed = leastMemoryMegabytes(codes.size());
  if (needed > options.memoryMegabytes) throw MemoryShort(needed);
  if (!options.settings.cache || options.cacheMegabytes == 0) return nullptr;
  const std::size_t room = options.memoryMegabytes - needed;
  const std::size_t megabytes = options.cacheMegabytes != OptimalOptions::automaticCache
                                    ? options.cacheMegabytes
                                    : std::clamp<std::size_t>(codes.size() / 16, 4, 4096);
  if (std::min(megabytes, room) == 0) return nullptr;
  return std::make_unique<SolvedCache>(std::min(megabytes, room));
}

}  // namespace

std::size_t leastMemoryMegabytes(std::size_t codes) {
  return (AnswerGrid::bytesFor(codes) + mebibyte - 1) / mebibyte + otherMegabytes(codes);
}

BoardTables::BoardTables(const Codes& codes, const OptimalOptions& options, unsigned threads)
    : cache(makeCache(codes, options)),
      grid(codes, threads),
      bounds(grid.size(), grid.answerKinds()),
      permutations(codes),
      all(grid.size()) {
  std::iota(all.begin(), all.end(), ShortIndex{0});
}

}  // namespace codebreaker::solver
