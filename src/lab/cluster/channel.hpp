// One process's end of the messages of a run spread over MPI_COMM_WORLD: sends that never block
// (a process sending a large task while the other sends a large answer must not wait on each
// other), and receiving without waiting, so that the thread that holds the channel can also
// watch the run and sleep when nothing comes. Used by one thread at a time.
#pragma once

#include <mpi.h>

#include <chrono>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/cluster/messages.hpp"

namespace codebreaker::lab {

class Channel {
 public:
  struct Message {
    int source = 0;
    MessageKind kind{};
    std::string bytes;
  };

  // Every process of the run makes its channel at once: the leader learns their machines.
  Channel();
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  [[nodiscard]] int rank() const { return rank_; }
  [[nodiscard]] int size() const { return size_; }
  // The machine process `rank` runs on, as MPI names it; known to the leader only.
  [[nodiscard]] const std::string& host(int rank) const {
    return hosts_.at(static_cast<std::size_t>(rank));
  }

  // Starts sending `bytes` to process `to`; the channel keeps them until they are sent.
  void send(int to, MessageKind kind, std::string bytes);
  // A message that has come from `from` (any process when MPI_ANY_SOURCE), if one has; also
  // lets the sends started go on.
  std::optional<Message> receive(int from = MPI_ANY_SOURCE);
  // Waits until every send started is done.
  void flush();
  // True while a send started is not done.
  [[nodiscard]] bool stillSending() {
    progress();
    return !sending_.empty();
  }
  // Forgets the sends not done, to a process that may have ended: they are never waited for.
  // Their bytes stay until the channel ends, which should then be with the process.
  void abandon();

  // What went through this end so far.
  [[nodiscard]] std::uint64_t messages() const { return messages_; }
  [[nodiscard]] std::uint64_t bytes() const { return bytes_; }

 private:
  struct Sending {
    MPI_Request request = MPI_REQUEST_NULL;
    std::string bytes;
  };
  void progress();

  int rank_ = 0;
  int size_ = 1;
  std::vector<std::string> hosts_;
  std::list<Sending> sending_;  // a list: MPI holds the addresses of the requests and bytes
  std::list<Sending> forgotten_;
  std::uint64_t messages_ = 0;
  std::uint64_t bytes_ = 0;
};

// How long a thread that holds a channel waits when nothing came: a little longer each time,
// up to a millisecond, so that an idle process costs almost nothing and a busy one answers at
// once. It waits on a condition that the process's other threads raise when they have
// something to send, so that only what comes from other processes waits for the next look.
class Backoff {
 public:
  void busy() { micros_ = 0; }
  // The next wait.
  std::chrono::microseconds idle();

 private:
  unsigned micros_ = 0;
};

}  // namespace codebreaker::lab
