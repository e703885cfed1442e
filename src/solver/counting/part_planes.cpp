/*
 * Builds a fitting set's bit planes and counts or weighs guesses against them with the fastest
 * kernels available. The constructor picks the kernels and stores, for every code of the board,
 * the plane ids it selects. hold() then lays out the planes for one fitting set and picks a kernel
 * width. count() and weigh() only read that state, so hold() must run first; before it, counter_
 * is null. weigh() hands whole batches to the AVX-512 weigher when the planes are short enough,
 * and otherwise counts one guess at a time.
 */
#include "solver/counting/part_planes.hpp"

#include <algorithm>

namespace codebreaker::solver {

namespace {

constexpr std::size_t wordBits = 64;

// The batch weighers gather each guess's planes word by word, for one or four words a plane;
// past that it costs less to count one guess at a time with whole vectors of contiguous words.
constexpr std::size_t batchWordsMax = 4;

// AVX-512 has no one-word kernel, so it borrows AVX2's; kernelRuns(avx512) demands AVX2 too, which
// keeps that borrowed kernel runnable.
part_count::Counters countersOf(Kernel kernel, int pegs) {
  switch (kernel) {
    case Kernel::portable:
      return part_count::portableCounters(pegs);
    case Kernel::avx2:
      return part_count::avx2Counters(pegs);
    case Kernel::avx512: {
      part_count::Counters counters = part_count::avx512Counters(pegs);
      counters.oneWord = part_count::avx2Counters(pegs).oneWord;
      return counters;
    }
  }
  return part_count::portableCounters(pegs);
}

}  // namespace

bool kernelRuns(Kernel kernel) {
#if defined(__x86_64__)
  switch (kernel) {
    case Kernel::portable:
      return true;
    case Kernel::avx2:
      // The hardware checks alone are not enough: an AVX2 file built without its flags returns
      // empty Counters, so the null test also confirms the kernels exist.
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
             part_count::avx2Counters(1).fourWords != nullptr;
    case Kernel::avx512:
      return kernelRuns(Kernel::avx2) && __builtin_cpu_supports("avx512f") &&
             __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vpopcntdq") &&
             part_count::avx512Counters(1).eightWords != nullptr;
  }
  return false;
#else
  return kernel == Kernel::portable;
#endif
}

Kernel fastestKernel() {
  if (kernelRuns(Kernel::avx512)) return Kernel::avx512;
  if (kernelRuns(Kernel::avx2)) return Kernel::avx2;
  return Kernel::portable;
}

std::string_view kernelName(Kernel kernel) {
  switch (kernel) {
    case Kernel::portable:
      return "portable";
    case Kernel::avx2:
      return "avx2";
    case Kernel::avx512:
      return "avx512";
  }
  return "?";
}

PartPlanes::PartPlanes(const Codes& codes, Kernel kernel)
    : pegs_(static_cast<std::size_t>(codes.board().pegs)),
      slots_(codes.board().answerSlots()),
      counters_(countersOf(kernel, codes.board().pegs)),
      planeCount_(2 * pegs_ * static_cast<std::size_t>(codes.board().colours)) {
  if (kernel == Kernel::avx512) {
    for (const Rule rule : lookAheadRules) {
      batchWeighers_[static_cast<std::size_t>(rule)] =
          part_count::avx512BatchWeigher(codes.board().pegs, rule);
    }
  }
  const auto colours = static_cast<std::size_t>(codes.board().colours);
  // Example with 3 pegs and 6 colours for code 1 1 2: the exact ids p * 6 + colour are 0, 6 and
  // 13. The shared ids 18 + colour * 3 + rank are 18, 19 and 21, because the second 1 takes rank
  // 1.
  selections_.assign(codes.size() * selectionBytes, 0);
  for (std::size_t index = 0; index < codes.size(); ++index) {
    const Pegs& code = codes.at(index);
    std::uint8_t* chosen = selections_.data() + index * selectionBytes;
    std::array<std::uint8_t, maxColours> seen{};  // pegs of each colour so far
    for (std::size_t p = 0; p < pegs_; ++p) {
      const std::size_t colour = code[p] - 1U;
      const std::size_t rank = seen[colour]++;
      chosen[p] = static_cast<std::uint8_t>(p * colours + colour);
      chosen[selectionBytes / 2 + p] =
          static_cast<std::uint8_t>(pegs_ * colours + colour * pegs_ + rank);
    }
  }
  // The eight extra words leave room for rounding words_ up to a multiple of the widest kernel.
  const std::size_t maxWords = (codes.size() + wordBits - 1) / wordBits + 8;
  planes_.assign(planeCount_ * maxWords, 0);
}

void PartPlanes::hold(std::span<const std::uint32_t> fitting) {
  held_ = fitting.size();
  // Example: 100 held codes use 2 words, so with a four-word kernel width is 4 and words_ is 4.
  // 300 held codes use 5 words, giving words_ 8 with either the four- or the eight-word kernel.
  const std::size_t used = (held_ + wordBits - 1) / wordBits;
  std::size_t width = 1;
  counter_ = counters_.oneWord;
  if (used > 1 && counters_.fourWords != nullptr) {
    width = 4;
    counter_ = counters_.fourWords;
  }
  if (used > 4 && counters_.eightWords != nullptr) {
    width = 8;
    counter_ = counters_.eightWords;
  }
  words_ = (used + width - 1) / width * width;
  // Planes sit at id * words_, so their layout changes with words_; clearing the whole span zeroes
  // the padding bits that the kernels require to be zero.
  std::fill_n(planes_.begin(), planeCount_ * words_, 0);
  // Bit i of every plane stands for fitting[i]. A code with a colour twice sets ranks 0 and 1 of
  // that colour's shared planes.
  for (std::size_t i = 0; i < held_; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << (i % wordBits);
    const std::uint8_t* chosen = selection(fitting[i]);
    for (std::size_t p = 0; p < pegs_; ++p) {
      planes_[chosen[p] * words_ + i / wordBits] |= bit;
      planes_[chosen[selectionBytes / 2 + p] * words_ + i / wordBits] |= bit;
    }
  }
}

void PartPlanes::count(std::uint32_t guess, std::span<std::uint32_t, maxAnswerSlots> counts) const {
  const std::uint64_t* planes[2 * maxPegs];
  const std::uint8_t* chosen = selection(guess);
  for (std::size_t p = 0; p < pegs_; ++p) {
    planes[p] = planes_.data() + chosen[p] * words_;
    planes[pegs_ + p] = planes_.data() + chosen[selectionBytes / 2 + p] * words_;
  }
  counter_(planes, words_, held_, counts.data());
}

void PartPlanes::weigh(Rule rule, const PartWeights& partWeights,
                       std::span<const std::uint32_t> guesses, std::span<double> weights) const {
  const part_count::BatchWeigher batch = batchWeighers_[static_cast<std::size_t>(rule)];
  // Only AVX-512 fills batchWeighers_, and with its four-word kernel words_ is 1, 4 or a multiple
  // of 8, so this test passes only for the 1 or 4 words a batch weigher handles.
  if (batch != nullptr && words_ <= batchWordsMax) {
    batch(planes_.data(), words_, selections_.data(), guesses.data(), guesses.size(), held_,
          partWeights.partTerms().data(), weights.data());
    return;
  }
  switch (rule) {
    case Rule::worst:
      return weighEach<Rule::worst>(partWeights, guesses, weights);
    case Rule::size:
      return weighEach<Rule::size>(partWeights, guesses, weights);
    case Rule::parts:
      return weighEach<Rule::parts>(partWeights, guesses, weights);
    case Rule::entropy:
      return weighEach<Rule::entropy>(partWeights, guesses, weights);
  }
}

template <Rule R>
void PartPlanes::weighEach(const PartWeights& partWeights, std::span<const std::uint32_t> guesses,
                           std::span<double> weights) const {
  std::array<std::uint32_t, maxAnswerSlots> counts{};
  // The kernel writes only the first slots_ entries, and the weight is taken over just those.
  const std::span<const std::uint32_t> slots = std::span(counts).first(slots_);
  for (std::size_t i = 0; i < guesses.size(); ++i) {
    count(guesses[i], counts);
    weights[i] = partWeights.weighAs<R>(slots);
  }
}

}  // namespace codebreaker::solver
