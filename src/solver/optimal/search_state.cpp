/*
 * Turns a SearchState into bytes and back. encodeState writes the magic header, then every field
 * as an 8-byte little-endian word, with the tree's nodes, its branches and the remembered entries
 * each preceded by their count, and ends with a checksum of everything before it. decodeState
 * checks the header, the length and the checksum before reading any field. It then reads through a
 * Reader that refuses words past the end and counts larger than the remaining bytes can hold, so
 * damaged or truncated bytes yield a problem message instead of a state.
 */
#include "solver/optimal/search_state.hpp"

#include <cstring>

namespace codebreaker::solver {

namespace {

// Bumped whenever the layout below changes: an older file is then refused, not misread.
constexpr std::string_view magic = "codebreaker search state 1\n";

// FNV-1a over the bytes: a state damaged on disk or cut short is refused rather than resumed.
std::uint64_t checksumOf(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Little-endian words, as every machine the lab builds on writes them.
void put(std::string& out, std::uint64_t word) {
  // Byte k holds bits 8k to 8k+7 of the word: 0x0102 is written as 02 01 followed by six zero
  // bytes.
  for (unsigned byte = 0; byte < 8; ++byte) out.push_back(static_cast<char>(word >> (8 * byte)));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // Reads the next 8 bytes as a little-endian word and consumes them; with fewer than 8 left it
  // fails and leaves both value and bytes untouched.
  bool word(std::uint64_t& value) {
    if (bytes_.size() < 8) return false;
    value = 0;
    for (unsigned byte = 0; byte < 8; ++byte) {
      value |= std::uint64_t{static_cast<unsigned char>(bytes_[byte])} << (8 * byte);
    }
    bytes_.remove_prefix(8);
    return true;
  }
  // A count of items of `itemWords` words each, no more than the bytes left can hold.
  bool count(std::uint64_t& value, std::uint64_t itemWords) {
    // Checking the count against the bytes left keeps a corrupt count from resizing the vectors
    // below to huge sizes: with 40 bytes left and 2-word items, at most 2 items pass.
    return word(value) && value <= bytes_.size() / (8 * itemWords);
  }
  [[nodiscard]] bool done() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

}  // namespace

std::string encodeState(const SearchState& state) {
  std::string out(magic);
  put(out, state.codes);
  put(out, static_cast<std::uint32_t>(state.maxGuesses));
  put(out, state.upperBound);
  put(out, state.lowerBound);
  put(out, state.proved ? 1 : 0);
  put(out, state.nodes);
  put(out, state.tree.nodes.size());
  for (std::size_t i = 0; i < state.tree.nodes.size(); ++i) {
    const DecisionTree::Node& node = state.tree.nodes[i];
    // A node past the end of `proven` is written as not proven, so a shorter `proven` vector still
    // encodes.
    const bool proven = i < state.proven.size() && state.proven[i];
    // The guess sits in the low 32 bits with the proven flag at bit 32; the next word packs
    // firstBranch low and branchCount high.
    put(out, node.guess | (std::uint64_t{proven ? 1U : 0U} << 32U));
    put(out, node.firstBranch | (std::uint64_t{node.branchCount} << 32U));
  }
  put(out, state.tree.branches.size());
  for (const DecisionTree::Branch& branch : state.tree.branches) {
    put(out, branch.next | (std::uint64_t{branch.answer} << 32U));
  }
  put(out, state.remembered.size());
  for (const SolvedCache::RawEntry& entry : state.remembered) {
    put(out, entry.key);
    put(out, entry.data);
  }
  // The checksum covers the magic and every word before it, and is itself the last 8 bytes.
  put(out, checksumOf(out));
  return out;
}

std::optional<SearchState> decodeState(std::string_view bytes, std::string& problem) {
  if (bytes.substr(0, magic.size()) != magic) {
    problem = "it is not a saved search of this version";
    return std::nullopt;
  }
  // The magic and the checksum word must both be present before the checksum can be read; anything
  // shorter inside the body is caught by the reads below.
  if (bytes.size() < magic.size() + 8) {
    problem = "it ends early";
    return std::nullopt;
  }
  std::uint64_t checksum = 0;
  Reader(bytes.substr(bytes.size() - 8)).word(checksum);
  if (checksum != checksumOf(bytes.substr(0, bytes.size() - 8))) {
    problem = "its checksum does not match its contents";
    return std::nullopt;
  }
  // Reads only what lies between the magic and the checksum, so done() below means the data ended
  // exactly where the checksum begins.
  Reader in(bytes.substr(magic.size(), bytes.size() - magic.size() - 8));
  SearchState state;
  std::uint64_t maxGuesses = 0;
  std::uint64_t proved = 0;
  std::uint64_t count = 0;
  const auto early = [&problem] {
    problem = "it ends early";
    return std::nullopt;
  };
  if (!in.word(state.codes) || !in.word(maxGuesses) || !in.word(state.upperBound) ||
      !in.word(state.lowerBound) || !in.word(proved) || !in.word(state.nodes) ||
      !in.count(count, 2)) {
    return early();
  }
  // Narrowed back through 32 bits, as encodeState widened it from an unsigned 32-bit value, so a
  // negative maxGuesses such as -1 round-trips.
  state.maxGuesses = static_cast<std::int32_t>(static_cast<std::uint32_t>(maxGuesses));
  state.proved = proved != 0;
  state.tree.nodes.resize(count);
  state.proven.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t guess = 0;
    std::uint64_t branches = 0;
    if (!in.word(guess) || !in.word(branches)) return early();
    state.tree.nodes[i] = {static_cast<std::uint32_t>(guess), static_cast<std::uint32_t>(branches),
                           static_cast<std::uint32_t>(branches >> 32U)};
    // Only bit 32 is read as the flag; bits above it in the guess word are ignored.
    state.proven[i] = ((guess >> 32U) & 1U) != 0;
  }
  if (!in.count(count, 1)) return early();
  state.tree.branches.resize(count);
  for (DecisionTree::Branch& branch : state.tree.branches) {
    std::uint64_t word = 0;
    if (!in.word(word)) return early();
    // The word holds next in its low half and answer in its high half; the braces list them the
    // other way round, answer first.
    branch = {static_cast<AnswerSlot>(word >> 32U), static_cast<std::uint32_t>(word)};
  }
  if (!in.count(count, 2)) return early();
  state.remembered.resize(count);
  for (SolvedCache::RawEntry& entry : state.remembered) {
    if (!in.word(entry.key) || !in.word(entry.data)) return early();
  }
  // Leftover bytes mean the counts disagree with the length, which a matching checksum alone does
  // not rule out.
  if (!in.done()) {
    problem = "it has bytes past its end";
    return std::nullopt;
  }
  return state;
}

}  // namespace codebreaker::solver
