#include "solver/counting/answer_grid.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace codebreaker::solver {

AnswerGrid::AnswerGrid(const Codes& codes, unsigned threads)
    : codes_(&codes),
      size_(codes.size()),
      solved_(solvedSlot(codes.board().pegs)),
      slotCount_(codes.board().answerSlots()) {
  if (size_ > maxCodes) {
    throw std::invalid_argument("a board of " + std::to_string(size_) +
                                " codes is too large for a full answer grid");
  }
  slots_.resize(size_ * size_);
  const std::int32_t pegs = codes.board().pegs;
  // Each thread scores whole rows, in interleaved blocks, writing them front to back: on the
  // largest boards a row is 64 KiB, and writing the grid's other half by columns, to score each
  // pair once, would touch a new cache line for every pair.
  constexpr std::size_t rowsPerBlock = 64;
  const unsigned workers =
      std::max(1U, threads != 0 ? threads : std::thread::hardware_concurrency());
  std::atomic<std::size_t> nextBlock{0};
  std::array<std::atomic<bool>, maxAnswerSlots> seen{};
  const auto scoreRows = [&] {
    std::array<bool, maxAnswerSlots> seenHere{};
    for (;;) {
      const std::size_t first = rowsPerBlock * nextBlock++;
      if (first >= size_) break;
      for (std::size_t g = first; g < std::min(size_, first + rowsPerBlock); ++g) {
        AnswerSlot* row = slots_.data() + g * size_;
        for (std::size_t c = 0; c < size_; ++c) {
          row[c] = slotOf(codes.answer(g, c), pegs);
          seenHere[row[c]] = true;
        }
      }
    }
    for (std::size_t slot = 0; slot < maxAnswerSlots; ++slot) {
      if (seenHere[slot]) seen[slot] = true;
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < std::min<std::size_t>(workers, size_ / rowsPerBlock + 1); ++t) {
      helpers.emplace_back(scoreRows);
    }
    scoreRows();
  }
  answerKinds_ = static_cast<std::int32_t>(
      std::count_if(seen.begin(), seen.end(), [](const std::atomic<bool>& s) { return s.load(); }));
}

}  // namespace codebreaker::solver
