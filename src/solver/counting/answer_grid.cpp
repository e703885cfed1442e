#include "solver/counting/answer_grid.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "solver/board/blocks.hpp"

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
  // Scoring is symmetric: each pair is scored once and written twice. Threads take blocks of
  // 64 rows; a block scores its rows from the diagonal on, column by column, so that the writes
  // to its own rows and the mirrored writes (64 bytes of one row of the lower half) both stay
  // within a few cache lines at a time, even on the largest boards, whose rows are 64 KiB. No
  // two blocks write the same byte.
  constexpr std::size_t rowsPerBlock = 64;
  const std::size_t blocks = (size_ + rowsPerBlock - 1) / rowsPerBlock;
  const unsigned workers = threads != 0 ? threads : std::thread::hardware_concurrency();
  std::vector<std::array<bool, maxAnswerSlots>> seen(workerCount(blocks, workers));
  forEachBlock(blocks, workers, [&](std::size_t block, unsigned worker) {
    const std::size_t first = block * rowsPerBlock;
    const std::size_t end = std::min(size_, first + rowsPerBlock);
    for (std::size_t c = first; c < size_; ++c) {
      AnswerSlot* mirrored = slots_.data() + c * size_;
      for (std::size_t g = first; g < std::min(end, c + 1); ++g) {
        const AnswerSlot slot = slotOf(codes.answer(g, c), pegs);
        slots_[g * size_ + c] = slot;
        mirrored[g] = slot;
        seen[worker][slot] = true;
      }
    }
  });
  std::array<bool, maxAnswerSlots> seenAny{};
  for (const auto& byWorker : seen) {
    for (std::size_t slot = 0; slot < maxAnswerSlots; ++slot) seenAny[slot] |= byWorker[slot];
  }
  answerKinds_ = static_cast<std::int32_t>(std::count(seenAny.begin(), seenAny.end(), true));
}

}  // namespace codebreaker::solver
