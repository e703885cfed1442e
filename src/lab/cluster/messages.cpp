/*
 * Turns the cluster's messages into byte strings field by field and reads them back. Bytes appends
 * each number as its low sizeof(T) bytes, least significant first; Reader reads them in the same
 * order and remembers a failure once a read runs short, so a decoder can make all its reads and
 * check whole once at the end. Each decoder then checks ranges: flags within their bits, a count
 * matching the bytes left, a board the solver takes.
 */
#include "lab/cluster/messages.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

namespace codebreaker::lab {

namespace {

// Appends numbers little-endian.
class Bytes {
 public:
  template <typename T>
  Bytes& put(T value) {
    // Widening to 64 bits and then masking byte by byte writes the low sizeof(T) bytes; a signed
    // value keeps its two's-complement pattern, so an int32 of -1 goes out as ff ff ff ff.
    auto word = static_cast<std::uint64_t>(value);
    for (std::size_t k = 0; k < sizeof(T); ++k) {
      text_.push_back(static_cast<char>(word & 0xffU));
      word >>= 8U;
    }
    return *this;
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Reads numbers little-endian; once a read runs past the end, every later one fails too.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  template <typename T>
  bool get(T& value) {
    // Comparing the bytes left, rather than at_ + sizeof(T), keeps the sum from overflowing; once
    // failed_ is set, every later read fails even when it would fit.
    if (bytes_.size() - at_ < sizeof(T) || failed_) {
      failed_ = true;
      return false;
    }
    std::uint64_t word = 0;
    // Reads from the last byte down, so the first byte on the wire ends least significant: bytes
    // 34 12 give 0x1234.
    for (std::size_t k = sizeof(T); k-- > 0;) {
      word = (word << 8U) | static_cast<unsigned char>(bytes_[at_ + k]);
    }
    at_ += sizeof(T);
    value = static_cast<T>(word);
    return true;
  }
  [[nodiscard]] std::size_t left() const { return bytes_.size() - at_; }
  // True when every read succeeded and nothing is left.
  [[nodiscard]] bool whole() const { return !failed_ && at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

constexpr std::uint8_t symmetryBit = 1;
constexpr std::uint8_t cacheBit = 2;
constexpr std::size_t entryBytes = 16;

}  // namespace

solver::OptimalOptions SearchOpening::options() const {
  solver::OptimalOptions options;
  options.maxGuesses = maxGuesses;
  options.jobs = jobs;
  options.memoryMegabytes = static_cast<std::size_t>(memoryMegabytes);
  // UINT64_MAX on the wire stands for automaticCache; it is mapped back here, as of maps it out.
  options.cacheMegabytes = cacheMegabytes == UINT64_MAX ? solver::OptimalOptions::automaticCache
                                                        : static_cast<std::size_t>(cacheMegabytes);
  options.settings = {symmetry, cache};
  return options;
}

SearchOpening SearchOpening::of(const solver::Board& board, const solver::OptimalOptions& options) {
  SearchOpening opening;
  opening.board = board;
  opening.maxGuesses = options.maxGuesses;
  opening.jobs = options.jobs;
  opening.memoryMegabytes = options.memoryMegabytes;
  opening.cacheMegabytes = options.cacheMegabytes == solver::OptimalOptions::automaticCache
                               ? UINT64_MAX
                               : options.cacheMegabytes;
  opening.symmetry = options.settings.symmetry;
  opening.cache = options.settings.cache;
  return opening;
}

std::string encodeOpening(const SearchOpening& opening) {
  const auto flags = static_cast<std::uint8_t>((opening.symmetry ? symmetryBit : 0U) |
                                               (opening.cache ? cacheBit : 0U));
  return Bytes()
      .put(static_cast<std::uint8_t>(opening.board.pegs))
      .put(static_cast<std::uint8_t>(opening.board.colours))
      .put(static_cast<std::uint8_t>(opening.board.repeats ? 1U : 0U))
      .put(flags)
      .put(opening.maxGuesses)
      .put(opening.jobs)
      .put(opening.memoryMegabytes)
      .put(opening.cacheMegabytes)
      .take();
}

std::optional<SearchOpening> decodeOpening(std::string_view bytes) {
  Reader in(bytes);
  std::uint8_t pegs = 0;
  std::uint8_t colours = 0;
  std::uint8_t repeats = 0;
  std::uint8_t flags = 0;
  SearchOpening opening;
  in.get(pegs);
  in.get(colours);
  in.get(repeats);
  in.get(flags);
  in.get(opening.maxGuesses);
  in.get(opening.jobs);
  in.get(opening.memoryMegabytes);
  in.get(opening.cacheMegabytes);
  // Whole means every read succeeded and no byte is left over, so a short or long opening is
  // refused before any field is trusted.
  if (!in.whole() || repeats > 1 || flags > (symmetryBit | cacheBit)) return std::nullopt;
  opening.board = {pegs, colours, repeats == 1};
  if (!opening.board.playable() || opening.board.codeCount() > solver::strategyCodeLimit ||
      opening.maxGuesses < 0 || opening.jobs < 1 || opening.jobs > 4096) {
    return std::nullopt;
  }
  opening.symmetry = (flags & symmetryBit) != 0;
  opening.cache = (flags & cacheBit) != 0;
  return opening;
}

std::string encodeTask(const SlotTask& task) {
  Bytes out;
  out.put(task.slot)
      .put(task.ticket)
      .put(task.task.budget)
      .put(task.task.limit)
      .put(task.task.nodeBudget)
      .put(static_cast<std::uint32_t>(task.task.set.size()));
  // The codes follow their count, so decodeTask can check the length before it reads any code.
  for (const solver::ShortIndex code : task.task.set) out.put(code);
  return out.take();
}

std::optional<SlotTask> decodeTask(std::string_view bytes) {
  Reader in(bytes);
  SlotTask task;
  std::uint32_t size = 0;
  in.get(task.slot);
  in.get(task.ticket);
  in.get(task.task.budget);
  in.get(task.task.limit);
  in.get(task.task.nodeBudget);
  // The count must match the bytes left exactly, and this is checked before resize, so a wrong
  // count never makes the set larger than what arrived; an empty set is refused.
  if (!in.get(size) || in.left() != std::size_t{size} * sizeof(solver::ShortIndex) || size == 0) {
    return std::nullopt;
  }
  task.task.set.resize(size);
  for (solver::ShortIndex& code : task.task.set) in.get(code);
  // The search takes its sets sorted, without a code twice.
  if (!in.whole() || std::adjacent_find(task.task.set.begin(), task.task.set.end(),
                                        std::greater_equal<>()) != task.task.set.end()) {
    // Also reached when two neighbours are not strictly rising: 3 5 5 or 5 3 stops here, while 3 5
    // 7 passes.
    return std::nullopt;
  }
  return task;
}

std::string encodeAnswer(const SlotAnswer& answer) {
  const solver::SetAnswer& a = answer.answer;
  const auto flags =
      static_cast<std::uint8_t>((a.result.exact ? 1U : 0U) | (a.budgetSpent ? 2U : 0U));
  // Bit 1 carries exact and bit 2 budgetSpent, which is why decodeAnswer refuses any flags above
  // 3.
  Bytes out;
  out.put(answer.ticket)
      .put(a.result.total)
      .put(a.result.guess)
      .put(flags)
      .put(a.nodes)
      .put(static_cast<std::uint32_t>(a.entries.size()));
  for (const auto& entry : a.entries) out.put(entry.key).put(entry.data);
  return out.take();
}

std::optional<SlotAnswer> decodeAnswer(std::string_view bytes) {
  Reader in(bytes);
  SlotAnswer answer;
  solver::SetAnswer& a = answer.answer;
  std::uint8_t flags = 0;
  std::uint32_t entries = 0;
  in.get(answer.ticket);
  in.get(a.result.total);
  in.get(a.result.guess);
  in.get(flags);
  in.get(a.nodes);
  // The count times entryBytes must equal the bytes left before resize allocates the entries.
  if (!in.get(entries) || in.left() != std::size_t{entries} * entryBytes || flags > 3) {
    return std::nullopt;
  }
  a.result.exact = (flags & 1U) != 0;
  a.budgetSpent = (flags & 2U) != 0;
  a.entries.resize(entries);
  for (auto& entry : a.entries) {
    in.get(entry.key);
    in.get(entry.data);
  }
  if (!in.whole()) return std::nullopt;
  return answer;
}

std::string encodeCount(std::uint32_t count) { return Bytes().put(count).take(); }

// Exactly four bytes are a count: fewer fail the read, and more leave bytes over, so whole is
// false.
std::optional<std::uint32_t> decodeCount(std::string_view bytes) {
  Reader in(bytes);
  std::uint32_t count = 0;
  in.get(count);
  if (!in.whole()) return std::nullopt;
  return count;
}

}  // namespace codebreaker::lab
