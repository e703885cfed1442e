/*
 * Implements the lock-free table of solved sets. Each entry is a packed data word plus a check
 * word equal to key ^ data, and its bucket is picked from the key's high 32 bits. store, probe and
 * raw each scan the four slots of one bucket. A slot matches only when its data is nonzero and
 * check ^ data gives the key back. entries and restore move raw words out and back in through
 * store, so restored entries follow the same replacement rules as live ones.
 */
#include "solver/optimal/solved_cache.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace codebreaker::solver {

namespace {

// Data word: total in bits 0-23, guess in 24-39, exact in 40, set size in 41-56, bit 63 set so
// that no stored word is 0.
constexpr std::uint64_t totalMask = (std::uint64_t{1} << 24U) - 1;
constexpr unsigned guessShift = 24;
constexpr unsigned exactShift = 40;
constexpr unsigned weightShift = 41;
// Set sizes above 65535 saturate in pack, so all larger sets weigh the same when a victim is
// chosen.
constexpr std::uint64_t weightMask = 0xffff;
constexpr std::uint64_t presentBit = std::uint64_t{1} << 63U;

// Relaxed loads give no order between a slot's two words; a pair read across a concurrent store is
// caught by the check XOR instead.
std::uint64_t load(std::uint64_t& word) {
  return std::atomic_ref<std::uint64_t>(word).load(std::memory_order_relaxed);
}

}  // namespace

// Adding 1 keeps code 0 from multiplying to 0, which mixKey would map to 0.
std::uint64_t codeKey(std::size_t code) { return mixKey(0x9e3779b97f4a7c15ULL * (code + 1)); }

std::uint64_t solvedKey(std::uint64_t setHash, std::size_t size, Budget budget) {
  // Budget sits in the high 32 bits and size in the low ones, mixed before the XOR, so one set
  // with different budgets left gets unrelated keys.
  return mixKey(setHash ^
                mixKey((std::uint64_t{static_cast<std::uint32_t>(budget)} << 32U) ^ size));
}

SolvedCache::SolvedCache(std::size_t megabytes)
    : bucketCount_(std::max<std::size_t>(1, (megabytes << 20U) / sizeof(Bucket))) {
  const std::size_t bytes = bucketCount_ * sizeof(Bucket);
#ifdef __linux__
  // Mapped memory is zero and only backed when touched; on large pages, which the probes' random
  // reads need to spare the address translation.
  constexpr std::size_t largePage = std::size_t{2} << 20U;
  // The extra large page guarantees std::align can find a 2 MiB-aligned start for `bytes` inside
  // the mapping.
  memoryBytes_ = bytes + largePage;
  memory_ = mmap(nullptr, memoryBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory_ == MAP_FAILED) throw std::bad_alloc();
  void* aligned = memory_;
  std::size_t space = memoryBytes_;
  buckets_ = static_cast<Bucket*>(std::align(largePage, bytes, aligned, space));
  madvise(buckets_, bytes, MADV_HUGEPAGE);
#else
  // The extra alignof(Bucket) bytes leave room to align the start inside the allocation.
  memoryBytes_ = bytes + alignof(Bucket);
  memory_ = std::calloc(memoryBytes_, 1);
  if (memory_ == nullptr) throw std::bad_alloc();
  void* aligned = memory_;
  std::size_t space = memoryBytes_;
  buckets_ = static_cast<Bucket*>(std::align(alignof(Bucket), bytes, aligned, space));
#endif
}

SolvedCache::~SolvedCache() {
#ifdef __linux__
  // Unmaps the whole original mapping, not just the aligned part used for buckets.
  munmap(memory_, memoryBytes_);
#else
  std::free(memory_);
#endif
}

std::uint64_t SolvedCache::pack(const SolvedEntry& entry, std::size_t setSize) {
  // Capping makes infiniteTotal (1 << 24) store as totalMask, which unpack turns back into
  // infiniteTotal. presentBit keeps every packed word nonzero.
  return (std::min<std::uint64_t>(entry.total, totalMask)) |
         (std::uint64_t{entry.guess} << guessShift) |
         (std::uint64_t{entry.exact ? 1U : 0U} << exactShift) |
         (std::min<std::uint64_t>(setSize, weightMask) << weightShift) | presentBit;
}

SolvedEntry SolvedCache::unpack(std::uint64_t data) {
  const auto total = static_cast<Total>(data & totalMask);
  return {total >= totalMask ? infiniteTotal : total, static_cast<ShortIndex>(data >> guessShift),
          ((data >> exactShift) & 1U) != 0};
}

std::uint64_t SolvedCache::weightOf(std::uint64_t data) {
  // Empty slots weigh 0 and any stored entry at least 1, so store fills empty slots first. A set
  // of 3 codes weighs 4.
  return data == 0 ? 0 : 1 + ((data >> weightShift) & weightMask);
}

std::optional<SolvedEntry> SolvedCache::probe(std::uint64_t key) const {
  for (Slot& slot : bucketOf(key).slots) {
    const std::uint64_t data = load(slot.data);
    const std::uint64_t check = load(slot.check);
    if (data != 0 && (check ^ data) == key) return unpack(data);
  }
  return std::nullopt;
}

std::optional<SolvedCache::RawEntry> SolvedCache::raw(std::uint64_t key) const {
  for (Slot& slot : bucketOf(key).slots) {
    const std::uint64_t data = load(slot.data);
    const std::uint64_t check = load(slot.check);
    if (data != 0 && (check ^ data) == key) return RawEntry{key, data};
  }
  return std::nullopt;
}

void SolvedCache::store(std::uint64_t key, const SolvedEntry& entry, std::size_t setSize) {
  Bucket& bucket = bucketOf(key);
  Slot* victim = nullptr;
  // Every real weight is below UINT64_MAX, so the first slot always becomes a candidate and victim
  // is set after the loop.
  std::uint64_t victimWeight = UINT64_MAX;
  for (Slot& slot : bucket.slots) {
    const std::uint64_t data = load(slot.data);
    const std::uint64_t check = load(slot.check);
    if (data != 0 && (check ^ data) == key) {
      const SolvedEntry old = unpack(data);
      // An exact entry is kept. A bound is replaced only by an exact entry or a strictly higher
      // total: old 30, new bound 30 returns; new bound 31 overwrites in place.
      if (old.exact || (!entry.exact && old.total >= entry.total)) return;
      victim = &slot;
      break;
    }
    // Strict < keeps the earliest slot among equal weights.
    if (weightOf(data) < victimWeight) {
      victim = &slot;
      victimWeight = weightOf(data);
    }
  }
  const std::uint64_t data = pack(entry, setSize);
  // Data is written before check. A reader between the two writes sees the new data with the old
  // check, which fails the key test and reads as absent.
  std::atomic_ref<std::uint64_t>(victim->data).store(data, std::memory_order_relaxed);
  std::atomic_ref<std::uint64_t>(victim->check).store(key ^ data, std::memory_order_relaxed);
}

std::vector<SolvedCache::RawEntry> SolvedCache::entries() const {
  std::vector<RawEntry> found;
  for (std::size_t b = 0; b < bucketCount_; ++b) {
    for (Slot& slot : buckets_[b].slots) {
      const std::uint64_t data = load(slot.data);
      const std::uint64_t check = load(slot.check);
      if (data != 0) found.push_back({check ^ data, data});
    }
  }
  return found;
}

void SolvedCache::restore(std::span<const RawEntry> entries, std::size_t codes) {
  for (const RawEntry& entry : entries) {
    const SolvedEntry unpacked = unpack(entry.data);
    // Words without presentBit, or whose guess lies outside this board's codes, are skipped.
    if ((entry.data & presentBit) == 0 || unpacked.guess >= codes) continue;
    // The stored set size is reused, so the entry keeps its eviction weight.
    store(entry.key, unpacked, (entry.data >> weightShift) & weightMask);
  }
}

}  // namespace codebreaker::solver
