// The messages between the processes of a search spread over a cluster, as bytes: what the
// leading process asks of the others, and what they answer. Numbers travel little-endian, so
// that machines of either byte order read each other; a message that does not decode whole is
// refused, never half read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/board/board.hpp"
#include "solver/optimal/optimal.hpp"
#include "solver/optimal/set_service.hpp"

namespace codebreaker::lab {

// What a message is, sent as its tag.
enum class MessageKind : std::uint8_t {
  open = 1,  // leader: ready the tables of a search (SearchOpening)
  task,      // leader: solve a set in a slot (SlotTask)
  stop,      // leader: the run stopped; stop every search now
  close,     // leader: the search is over; drop its tables
  quit,      // leader: the program ends
  ping,      // leader: say you are there
  ready,     // worker: the tables are built; the number of slots
  refused,   // worker: the tables could not be built, and why
  answer,    // worker: what a slot found (SlotAnswer)
  pong,      // worker: here
};

// A search as the other processes build its tables.
struct SearchOpening {
  solver::Board board;
  std::int32_t maxGuesses = 0;
  std::uint32_t jobs = 1;
  std::uint64_t memoryMegabytes = 0;
  std::uint64_t cacheMegabytes = 0;
  bool symmetry = true;
  bool cache = true;

  // The options of a search that serves these tables.
  [[nodiscard]] solver::OptimalOptions options() const;
  // The opening of a search of `board` with `options`.
  static SearchOpening of(const solver::Board& board, const solver::OptimalOptions& options);
};

// A set for one of a process's slots, under the ticket its answer comes back with.
struct SlotTask {
  std::uint32_t slot = 0;
  std::uint32_t ticket = 0;
  solver::SetTask task;
};

struct SlotAnswer {
  std::uint32_t ticket = 0;
  solver::SetAnswer answer;
};

std::string encodeOpening(const SearchOpening& opening);
std::string encodeTask(const SlotTask& task);
std::string encodeAnswer(const SlotAnswer& answer);
std::string encodeCount(std::uint32_t count);  // ready's slots

// Each: the message `bytes` holds, or nothing when they are not one (short, long, or out of
// range: a board the solver does not take, codes out of order).
std::optional<SearchOpening> decodeOpening(std::string_view bytes);
std::optional<SlotTask> decodeTask(std::string_view bytes);
std::optional<SlotAnswer> decodeAnswer(std::string_view bytes);
std::optional<std::uint32_t> decodeCount(std::string_view bytes);

}  // namespace codebreaker::lab
