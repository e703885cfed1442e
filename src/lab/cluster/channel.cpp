/*
 * Wraps MPI point-to-point calls so that sends return at once and receives take only what has
 * already arrived. Each send keeps its bytes and request in a list node until progress, run by
 * send, receive and stillSending, sees MPI_Test report it done. The constructor is collective:
 * every rank must make its channel, since it gathers processor names to rank 0.
 */
#include "lab/cluster/channel.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace codebreaker::lab {

Channel::Channel() {
  MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
  MPI_Comm_size(MPI_COMM_WORLD, &size_);
  std::string name(MPI_MAX_PROCESSOR_NAME, '\0');
  int length = 0;
  MPI_Get_processor_name(name.data(), &length);
  // Only the root reads the receive buffer of MPI_Gather, so the other ranks pass an empty one.
  std::vector<char> all(rank_ == 0 ? static_cast<std::size_t>(size_) * MPI_MAX_PROCESSOR_NAME : 0);
  MPI_Gather(name.data(), MPI_MAX_PROCESSOR_NAME, MPI_CHAR, all.data(), MPI_MAX_PROCESSOR_NAME,
             MPI_CHAR, 0, MPI_COMM_WORLD);
  for (std::size_t k = 0; rank_ == 0 && k < static_cast<std::size_t>(size_); ++k) {
    const char* at = all.data() + k * MPI_MAX_PROCESSOR_NAME;
    hosts_.emplace_back(at, strnlen(at, MPI_MAX_PROCESSOR_NAME));
  }
}

Channel::~Channel() { abandon(); }

void Channel::send(int to, MessageKind kind, std::string bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::length_error("a message too long for MPI");
  }
  // The node is made before MPI_Isend, so the bytes and request whose addresses MPI keeps never
  // move while other nodes come and go.
  Sending& started = sending_.emplace_back();
  started.bytes = std::move(bytes);
  ++messages_;
  bytes_ += started.bytes.size();
  MPI_Isend(started.bytes.data(), static_cast<int>(started.bytes.size()), MPI_BYTE, to,
            static_cast<int>(kind), MPI_COMM_WORLD, &started.request);
  progress();
}

std::optional<Channel::Message> Channel::receive(int from) {
  progress();
  int arrived = 0;
  MPI_Status status;
  // Probing first gives the size and tag, so the buffer is sized exactly before MPI_Recv takes
  // that same message by its source and tag.
  MPI_Iprobe(from, MPI_ANY_TAG, MPI_COMM_WORLD, &arrived, &status);
  if (arrived == 0) return std::nullopt;
  int count = 0;
  MPI_Get_count(&status, MPI_BYTE, &count);
  Message message;
  message.source = status.MPI_SOURCE;
  message.kind = static_cast<MessageKind>(status.MPI_TAG);
  message.bytes.resize(static_cast<std::size_t>(count));
  MPI_Recv(message.bytes.data(), count, MPI_BYTE, status.MPI_SOURCE, status.MPI_TAG, MPI_COMM_WORLD,
           MPI_STATUS_IGNORE);
  ++messages_;
  bytes_ += message.bytes.size();
  return message;
}

void Channel::progress() {
  for (auto it = sending_.begin(); it != sending_.end();) {
    int done = 0;
    MPI_Test(&it->request, &done, MPI_STATUS_IGNORE);
    it = done != 0 ? sending_.erase(it) : std::next(it);
  }
}

void Channel::flush() {
  for (Sending& started : sending_) MPI_Wait(&started.request, MPI_STATUS_IGNORE);
  sending_.clear();
}

void Channel::abandon() {
  // A request freed while active still completes, if it can, without anyone waiting for it.
  for (Sending& started : sending_) {
    if (started.request != MPI_REQUEST_NULL) MPI_Request_free(&started.request);
  }
  // The bytes of a freed request may still be read: they stay with the channel.
  forgotten_.splice(forgotten_.end(), sending_);
}

std::chrono::microseconds Backoff::idle() {
  constexpr unsigned most = 1000;
  // Doubles from 5: 5, 10, 20, up to 640, then 1000 on the ninth idle in a row; busy sets it back
  // to 0, so the next wait is 5 again.
  micros_ = micros_ == 0 ? 5 : std::min(most, micros_ * 2);
  return std::chrono::microseconds(micros_);
}

}  // namespace codebreaker::lab
