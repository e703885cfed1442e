#include "solver/optimal/optimal_search.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "solver/trees/tree_writer.hpp"

namespace codebreaker::solver {

namespace {

// Nodes are reported to the stop signal in batches of this many.
constexpr std::uint64_t reportBatch = 64;

// The best guess of a node so far, with its total.
struct BestGuess {
  Candidate candidate;
  Total total = 0;
};

}  // namespace

StopSignal::StopSignal(std::uint64_t nodeLimit, double seconds, const std::atomic<bool>* interrupt)
    : nodeLimit_(nodeLimit), interrupt_(interrupt) {
  if (seconds > 0) {
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(seconds));
  }
}

void StopSignal::count(std::uint64_t nodes) {
  const std::uint64_t total = nodes_.fetch_add(nodes, std::memory_order_relaxed) + nodes;
  if (nodeLimit_ != 0 && total >= nodeLimit_) stop();
  if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) stop();
  if (interrupt_ != nullptr && interrupt_->load(std::memory_order_relaxed)) stop();
}

Searcher::Searcher(const SearchShared& shared)
    : shared_(shared),
      codeKeys_(shared.grid.size()),
      marks_(shared.grid.size(), 0),
      summary_(shared.grid.size()) {
  for (std::size_t c = 0; c < codeKeys_.size(); ++c) codeKeys_[c] = codeKey(c);
}

std::uint64_t Searcher::hashOf(std::span<const ShortIndex> set) const {
  return std::accumulate(set.begin(), set.end(), std::uint64_t{0},
                         [this](std::uint64_t sum, ShortIndex c) { return sum + codeKeys_[c]; });
}

SetResult Searcher::solve(std::span<const ShortIndex> set, Budget budget, Total limit) {
  const SetResult result = solveAt(set, hashOf(set), budget, limit, 0);
  reportNodes();
  return result;
}

std::vector<Candidate> Searcher::rootCandidates(std::span<const ShortIndex> set, Budget budget) {
  Level& level = levelAt(0);
  level.classes.clear();
  if (shared_.settings.symmetry) {
    level.classes.assign(wholeBoardSymmetry(shared_.grid.codes().board(), shared_.permutations),
                         shared_.permutations);
  }
  return level.picker.firstGuesses(set, budget, level.classes);
}

SetResult Searcher::lookAhead(std::span<const ShortIndex> set, Budget budget) {
  const SetResult result = lookAhead(set, hashOf(set), budget);
  reportNodes();
  return result;
}

std::vector<SolvedCache::RawEntry> Searcher::solvedEntries(std::span<const ShortIndex> set,
                                                           Budget budget) const {
  std::vector<SolvedCache::RawEntry> found;
  // The sets still to look up, each with its guesses left; a part is looked up only below an
  // exact entry, whose guess splits it off.
  std::vector<std::pair<std::vector<ShortIndex>, Budget>> open;
  open.emplace_back(std::vector<ShortIndex>(set.begin(), set.end()), budget);
  std::vector<ShortIndex> buffer;
  while (!open.empty()) {
    const auto [codes, left] = std::move(open.back());
    open.pop_back();
    const Recalled recalled = recall(codes.size(), hashOf(codes), left);
    if (recalled.cache == nullptr || !recalled.entry || !recalled.entry->exact) continue;
    if (const auto raw = recalled.cache->raw(recalled.key)) found.push_back(*raw);
    const Split split = splitByAnswer(shared_.grid, codes, recalled.entry->guess, buffer);
    for (std::size_t k = 0; k < split.count; ++k) {
      const Part& part = split.parts[k];
      if (part.answer == shared_.grid.solved() || part.size < minCachedSize) continue;
      open.emplace_back(std::vector<ShortIndex>(buffer.begin() + part.begin,
                                                buffer.begin() + part.begin + part.size),
                        childBudget(left));
    }
  }
  return found;
}

void Searcher::limitNodes(std::uint64_t budget) {
  budgetEnd_ = budget == 0 ? UINT64_MAX : nodes_ + budget;
  budgetSpent_ = false;
}

void Searcher::countNode() {
  ++nodes_;
  if (++unreported_ == reportBatch) reportNodes();
  if (nodes_ >= budgetEnd_) budgetSpent_ = true;
}

void Searcher::reportNodes() {
  shared_.stop.count(unreported_);
  unreported_ = 0;
}

Searcher::Level& Searcher::levelAt(std::size_t depth) {
  while (levels_.size() <= depth) levels_.emplace_back(shared_);
  return levels_[depth];
}

Searcher::Recalled Searcher::recall(std::size_t n, std::uint64_t hash, Budget budget) const {
  Recalled recalled;
  if (!shared_.settings.cache || shared_.cache == nullptr || n < minCachedSize) return recalled;
  recalled.cache = shared_.cache;
  recalled.key = solvedKey(hash, n, budget);
  recalled.entry = recalled.cache->probe(recalled.key);
  return recalled;
}

SetResult Searcher::solveAt(std::span<const ShortIndex> set, std::uint64_t hash, Budget budget,
                            Total limit, std::size_t depth) {
  countNode();
  const std::size_t n = set.size();
  if (n == 1) return {1, set[0], true};
  Total floor = shared_.bounds.forSet(n, budget);
  if (floor >= infiniteTotal) return {infiniteTotal, 0, false};
  // Guessing either code of two is optimal, and the tie rules pick the first.
  if (n == 2) return {3, set[0], true};
  if (floor > limit || stopped()) return {floor, 0, false};

  const Recalled recalled = recall(n, hash, budget);
  if (const std::optional<SolvedEntry>& entry = recalled.entry) {
    if (entry->exact) return {entry->total, entry->guess, true};
    floor = std::max(floor, entry->total);
    if (floor > limit) return {floor, 0, false};
  }
  SetResult result = searchNode(set, budget, limit, depth);
  if (!result.exact) result.total = std::max(result.total, floor);
  if (recalled.cache != nullptr && !stopped()) {
    recalled.cache->store(recalled.key, {result.total, result.guess, result.exact}, n);
  }
  return result;
}

SetResult Searcher::searchNode(std::span<const ShortIndex> set, Budget budget, Total limit,
                               std::size_t depth) {
  Level& level = levelAt(depth);
  prepareClasses(set, level);
  level.tried.clear();
  CandidatePicker& picker = level.picker;
  picker.start(set, budget, limit, level.classes);

  std::optional<BestGuess> best;
  Total refuted = infiniteTotal;  // the least bound or total refuted before any guess was found
  // A guess must total at most the node's limit until one is found, then beat the best so far
  // under the tie rules.
  const auto limitOf = [&](const Candidate& c) {
    return best ? limitToDisplace(c, best->candidate, best->total) : limit;
  };
  while (const std::optional<CandidatePicker::Pick> next = picker.next(limitOf)) {
    const auto [c, candidateLimit] = *next;
    if (c.bound > candidateLimit) {
      // The guesses left have bounds at least this one's: none can meet the node's limit while
      // no guess is found, and none beyond the best's total can beat the best.
      if (!best) refuted = std::min(refuted, c.bound);
      if (!best || c.bound > best->total) break;
      picker.pop();  // it could only tie, and it would lose the tie
      continue;
    }
    picker.pop();
    const SetResult r = evaluate(set, budget, c, candidateLimit, depth);
    if (stopped()) {
      // Every guess totals at least its bound, the one cut short at least what it reached.
      const Total least = best ? best->total : infiniteTotal;
      return {std::min({refuted, r.total, least, picker.leastBound()}), 0, false};
    }
    if (r.exact && r.total <= candidateLimit) {
      best = BestGuess{c, r.total};
    } else if (!best) {
      refuted = std::min(refuted, r.total);
    }
  }
  if (best) return {best->total, best->candidate.guess, true};
  // Refuted: every guess tried, cut or left out of the list exceeds the node's limit.
  return {std::min(refuted, picker.leastDropped()), 0, false};
}

SetResult Searcher::evaluate(std::span<const ShortIndex> set, Budget budget, const Candidate& c,
                             Total limit, std::size_t depth) {
  Level& level = levelAt(depth);
  const Budget budgetAfter = childBudget(budget);
  SplitParts split = splitSet(set, c, budgetAfter, level);
  // A guess that splits the set as one tried before totals the same, and comes later in the
  // search order, so it can only tie and lose.
  for (const auto& [key, total] : level.tried) {
    if (key == split.key) return {total, 0, false};
  }
  const bool exact = split.total <= limit && raiseBounds(split, budgetAfter, limit, level) &&
                     solveParts(split, budgetAfter, limit, depth);
  const SetResult result{cappedTotal(split.total), exact ? c.guess : ShortIndex{0}, exact};
  if (!stopped()) level.tried.emplace_back(split.key, result.total);
  return result;
}

Searcher::SplitParts Searcher::splitSet(std::span<const ShortIndex> set, const Candidate& c,
                                        Budget budgetAfter, Level& level) {
  const AnswerGrid& grid = shared_.grid;
  const AnswerSlot* row = grid.row(c.guess);
  const std::size_t slots = grid.slotCount();
  const AnswerCounts counts = answerHistogram(grid, set, c.guess);
  std::array<std::uint32_t, maxAnswerSlots> next{};
  std::uint32_t offset = 0;
  for (std::size_t s = 0; s < slots; ++s) {
    next[s] = offset;
    offset += counts[s];
  }
  // Each code goes to its part, and its key into the part's hash.
  std::array<std::uint64_t, maxAnswerSlots> hashes{};
  level.split.resize(set.size());
  for (const ShortIndex code : set) {
    const AnswerSlot s = row[code];
    level.split[next[s]++] = code;
    hashes[s] += codeKeys_[code];
  }
  SplitParts split;
  split.total = set.size();
  split.key = c.fits() ? 1 : 0;
  for (std::size_t s = 0; s < slots; ++s) {
    if (counts[s] == 0 || s == grid.solved()) continue;
    const Total bound = shared_.bounds.forSet(counts[s], budgetAfter);
    split.parts[split.count++] = {next[s] - counts[s], counts[s], hashes[s], bound};
    split.total += bound;
    // Parts' hashes are mixed before they are summed: their plain sum is the set's own hash.
    split.key += mixKey(hashes[s]);
  }
  // Larger parts first: they are the likeliest to exceed their bounds and cut the guess early.
  std::sort(split.parts.begin(), split.parts.begin() + static_cast<std::ptrdiff_t>(split.count),
            [](const HashedPart& a, const HashedPart& b) { return a.size > b.size; });
  return split;
}

bool Searcher::raiseBounds(SplitParts& split, Budget budgetAfter, Total limit, Level& level) {
  for (std::size_t k = 0; k < split.count; ++k) {
    HashedPart& part = split.parts[k];
    if (part.size <= 2) continue;  // its bound is its exact total
    const SetResult r =
        lookAhead(std::span<const ShortIndex>(level.split.data() + part.begin, part.size),
                  part.hash, budgetAfter);
    if (r.total > part.bound) {
      split.total += r.total - part.bound;
      part.bound = r.total;
      if (split.total > limit) return false;
    }
  }
  return true;
}

bool Searcher::solveParts(SplitParts& split, Budget budgetAfter, Total limit, std::size_t depth) {
  const Level& level = levels_[depth];
  for (std::size_t k = 0; k < split.count; ++k) {
    HashedPart& part = split.parts[k];
    if (part.size <= 2) continue;  // its bound is its exact total
    // The part may use what the guess can spend beyond the other parts' bounds.
    const auto partLimit = static_cast<Total>(limit - (split.total - part.bound));
    const SetResult r =
        solveAt(std::span<const ShortIndex>(level.split.data() + part.begin, part.size), part.hash,
                budgetAfter, partLimit, depth + 1);
    split.total += std::max(r.total, part.bound) - part.bound;
    part.bound = std::max(r.total, part.bound);
    if (stopped() || split.total > limit) return false;
  }
  return true;
}

SetResult Searcher::lookAhead(std::span<const ShortIndex> set, std::uint64_t hash, Budget budget) {
  countNode();
  const std::size_t n = set.size();
  Total floor = shared_.bounds.forSet(n, budget);
  if (floor >= infiniteTotal) return {infiniteTotal, 0, false};
  const Recalled recalled = recall(n, hash, budget);
  if (const std::optional<SolvedEntry>& entry = recalled.entry) {
    if (entry->exact) return {entry->total, entry->guess, true};
    floor = std::max(floor, entry->total);
  }
  const AnswerGrid& grid = shared_.grid;
  const Budget budgetAfter = childBudget(budget);
  const bool small = n <= shared_.bounds.smallSetLimit();
  const std::uint32_t bestSplit = summariseAnswers(grid, set, summary_);
  Total least = infiniteTotal;
  if (!small || budgetAfter >= 2) {
    // The least SizeBounds::forAnswerCount of any guess (exact on small sets): 3 per code less
    // the guess's count of answers, less one more when it fits, which bestSplit maximises.
    least = static_cast<Total>(3 * n - bestSplit);
  } else {
    for (std::size_t g = 0; g < grid.size(); ++g) {
      const bool fits = (summary_[g] & fitsFlag) != 0;
      const std::size_t parts = (summary_[g] & answerCountMask) - (fits ? 1U : 0U);
      if (!fits && parts == 1) continue;
      least = std::min(least, SizeBounds::forGuessOnSmallSet(n, parts, fits, budgetAfter));
    }
  }
  if (least > floor) {
    floor = least;
    if (recalled.cache != nullptr) recalled.cache->store(recalled.key, {floor, 0, false}, n);
  }
  return {floor, 0, false};
}

void Searcher::prepareClasses(std::span<const ShortIndex> set, Level& level) {
  level.classes.clear();
  if (!shared_.settings.symmetry || set.size() < minSymmetrySize) return;
  const SetSymmetry symmetry =
      symmetryOf(set, shared_.grid.codes().board(), shared_.permutations, marks_);
  if (!symmetry.trivial()) level.classes.assign(symmetry, shared_.permutations);
}

}  // namespace codebreaker::solver
