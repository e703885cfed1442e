// The messages between the processes of a cluster's search: every kind goes through its bytes
// and back unchanged, and bytes that are not a whole message of its kind are refused.
#include "lab/cluster/messages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace codebreaker::lab {
namespace {

// Every field is set away from its default, so a round trip that lost or swapped any one of them
// would show. The cache size is UINT64_MAX, which the decoded opening's options() must report as
// OptimalOptions::automaticCache.
SearchOpening sampleOpening() {
  SearchOpening opening;
  opening.board = {5, 8, false};
  opening.maxGuesses = 7;
  opening.jobs = 3;
  opening.memoryMegabytes = 8192;
  opening.cacheMegabytes = UINT64_MAX;
  opening.symmetry = false;
  opening.cache = true;
  return opening;
}

// Slot 2, ticket 41, a set of three codes in increasing order (3, 17, 4095), a budget of -1, a
// limit of 123456 and a node budget of 2^40. That budget needs more than 32 bits, so a field cut
// to 32 bits would come back wrong.
SlotTask sampleTask() { return {2, 41, {{3, 17, 4095}, -1, 123456, std::uint64_t{1} << 40U}}; }

// The first entry's key and data use all eight bytes, each byte different, so a byte that is lost
// or out of place on the way through changes the number.
SlotAnswer sampleAnswer() {
  SlotAnswer answer{7, {}};
  answer.answer.result = {2463, 1123, true};
  answer.answer.budgetSpent = true;
  answer.answer.nodes = 987654321;
  answer.answer.entries = {{0x0123456789abcdefULL, 0xfedcba9876543210ULL}, {1, 2}};
  return answer;
}

TEST(ClusterMessages, EveryKindGoesThroughItsBytesUnchanged) {
  const SearchOpening opening = sampleOpening();
  // The decoders return an optional. ASSERT_TRUE stops the test before an empty result is
  // dereferenced below.
  const auto opened = decodeOpening(encodeOpening(opening));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->board, opening.board);
  EXPECT_EQ(opened->maxGuesses, 7);
  EXPECT_EQ(opened->jobs, 3U);
  EXPECT_EQ(opened->memoryMegabytes, 8192U);
  EXPECT_EQ(opened->options().cacheMegabytes, solver::OptimalOptions::automaticCache);
  EXPECT_FALSE(opened->symmetry);
  EXPECT_TRUE(opened->cache);

  const SlotTask task = sampleTask();
  const auto decodedTask = decodeTask(encodeTask(task));
  ASSERT_TRUE(decodedTask);
  EXPECT_EQ(decodedTask->slot, 2U);
  EXPECT_EQ(decodedTask->ticket, 41U);
  EXPECT_EQ(decodedTask->task.set, task.task.set);
  EXPECT_EQ(decodedTask->task.budget, -1);
  EXPECT_EQ(decodedTask->task.limit, 123456U);
  EXPECT_EQ(decodedTask->task.nodeBudget, task.task.nodeBudget);

  const SlotAnswer answer = sampleAnswer();
  const auto decodedAnswer = decodeAnswer(encodeAnswer(answer));
  ASSERT_TRUE(decodedAnswer);
  EXPECT_EQ(decodedAnswer->ticket, 7U);
  EXPECT_EQ(decodedAnswer->answer.result.total, 2463U);
  EXPECT_EQ(decodedAnswer->answer.result.guess, 1123U);
  EXPECT_TRUE(decodedAnswer->answer.result.exact);
  EXPECT_TRUE(decodedAnswer->answer.budgetSpent);
  EXPECT_EQ(decodedAnswer->answer.nodes, 987654321U);
  ASSERT_EQ(decodedAnswer->answer.entries.size(), 2U);
  EXPECT_EQ(decodedAnswer->answer.entries[0].key, 0x0123456789abcdefULL);
  EXPECT_EQ(decodedAnswer->answer.entries[0].data, 0xfedcba9876543210ULL);

  // A count on its own goes through encodeCount and decodeCount and comes back equal.
  EXPECT_EQ(decodeCount(encodeCount(12)), 12U);
}

// Numbers travel little-endian, whatever the machine.
TEST(ClusterMessages, NumbersAreLittleEndian) {
  // 0x01020304 goes out least significant byte first as 04 03 02 01, whatever the host's own byte
  // order.
  EXPECT_EQ(encodeCount(0x01020304), std::string("\x04\x03\x02\x01", 4));
}

TEST(ClusterMessages, BytesThatAreNotAWholeMessageAreRefused) {
  const std::string opening = encodeOpening(sampleOpening());
  const std::string task = encodeTask(sampleTask());
  const std::string answer = encodeAnswer(sampleAnswer());
  // withByte works on its own copy of the bytes and overwrites one of them. Because it uses at(),
  // an offset past the end throws instead of writing out of range.
  const auto withByte = [](std::string bytes, std::size_t at, char value) {
    bytes.at(at) = value;
    return bytes;
  };
  // The lambdas below capture nothing, so they convert to this plain function pointer. That lets
  // the cases for all three decoders sit in one vector.
  struct Case {
    const char* what;
    bool (*decodes)(const std::string&);
    std::string bytes;
  };
  const auto opens = [](const std::string& b) { return decodeOpening(b).has_value(); };
  const auto tasks = [](const std::string& b) { return decodeTask(b).has_value(); };
  const auto answers = [](const std::string& b) { return decodeAnswer(b).has_value(); };
  // The case names give the layout of each message. An opening holds pegs at byte 0, colours at
  // byte 1, the repeats flag at byte 2, a setting at byte 3 and the thread count at bytes 8 to 11.
  // A task holds the number of codes at byte 24, and an answer holds a flag at byte 10.
  const std::vector<Case> cases = {
      {"empty opening", opens, ""},
      {"opening cut short", opens, opening.substr(0, opening.size() - 1)},
      {"opening with a byte more", opens, opening + "x"},
      {"7 pegs", opens, withByte(opening, 0, 7)},
      {"11 colours", opens, withByte(opening, 1, 11)},
      {"repeats neither yes nor no", opens, withByte(opening, 2, 2)},
      {"unknown setting", opens, withByte(opening, 3, 4)},
      {"6 pegs of 5 colours without repeats", opens,
       withByte(withByte(withByte(opening, 0, 6), 1, 5), 2, 0)},
      {"6 x 10 is too many codes", opens, withByte(withByte(opening, 0, 6), 1, 10)},
      {"no thread", opens,
       withByte(withByte(withByte(withByte(opening, 8, 0), 9, 0), 10, 0), 11, 0)},
      {"task cut short", tasks, task.substr(0, task.size() - 1)},
      {"task with a byte more", tasks, task + "x"},
      {"task of no code", tasks, encodeTask({0, 0, {{}, 0, 0, 0}})},
      {"codes out of order", tasks, encodeTask({0, 0, {{5, 3}, 0, 0, 0}})},
      {"a code twice", tasks, encodeTask({0, 0, {{3, 3}, 0, 0, 0}})},
      {"more codes said than sent", tasks, withByte(task, 24, 4)},
      {"answer cut short", answers, answer.substr(0, answer.size() - 1)},
      {"answer with a byte more", answers, answer + "x"},
      {"unknown answer flag", answers, withByte(answer, 10, 4)},
  };
  // Every case must be refused. The decoder answers only yes or no, so the case's text names the
  // one that failed.
  for (const Case& c : cases) EXPECT_FALSE(c.decodes(c.bytes)) << c.what;
  // Three bytes are not a whole count, so decodeCount refuses them.
  EXPECT_FALSE(decodeCount("abc"));
}

}  // namespace
}  // namespace codebreaker::lab
