// Turns at the cores: never more holders than its width, and the waiting served in the order
// they came.
#include "lab/web/turns.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace codebreaker::lab {
namespace {

TEST(Turns, ServeTheWaitingInTheOrderTheyCameNeverMoreThanTheWidth) {
  Turns turns(2);
  std::optional<Turns::Turn> first(std::in_place, turns);
  std::optional<Turns::Turn> second(std::in_place, turns);
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread> waiting;
  for (int k = 0; k < 4; ++k) {
    waiting.emplace_back([&, k] {
      const Turns::Turn turn(turns);
      const std::lock_guard lock(mutex);
      order.push_back(k);
    });
    // The next one comes only once this one waits in line.
    while (turns.waiting() != static_cast<std::size_t>(k) + 1) std::this_thread::yield();
  }
  first.reset();  // one turn frees: the waiting go through it one after another
  for (std::thread& thread : waiting) thread.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(turns.waiting(), 0U);
}

}  // namespace
}  // namespace codebreaker::lab
