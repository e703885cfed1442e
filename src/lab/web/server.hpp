// The web app's HTTP server, on the HTTP library: routes, the checks every request passes (its
// Host, the origin of a request that asks for work, the size of its body), the headers every
// reply carries (a strict content policy, no sniffing, no referrer, no framing), and a stop that
// ends every search and every reply in flight within a second.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "lab/web/api.hpp"

namespace codebreaker::lab {

struct ServeSettings {
  std::string host = "127.0.0.1";  // the address to listen on
  int port = 8080;                 // 0: any free port
  ApiSettings api;
  unsigned threads = 128;        // connections served at once; more wait for a thread
  int clientTimeoutSeconds = 5;  // the longest wait for a client's next bytes
  std::size_t bodyLimit = std::size_t{64} << 10;
};

// True when `host` is an address of this machine alone (127.0.0.0/8, ::1, localhost).
bool isLoopback(const std::string& host);

class LabServer {
 public:
  explicit LabServer(const ServeSettings& settings);
  LabServer(const LabServer&) = delete;
  LabServer& operator=(const LabServer&) = delete;
  ~LabServer();

  // Listens on the address of the settings; why not, when it cannot.
  [[nodiscard]] std::optional<std::string> bind();
  // The port listened on, once bound.
  [[nodiscard]] int port() const { return port_; }
  // "http://127.0.0.1:8080/".
  [[nodiscard]] std::string address() const;
  // Serves until stop(); returns once the replies in flight are sent.
  void run();
  // Stops the searches and the server. Thread-safe; may come before run().
  void stop();

  [[nodiscard]] LabApi& api() { return api_; }

 private:
  class Routes;

  ServeSettings settings_;
  LabApi api_;
  std::unique_ptr<Routes> routes_;
  int port_ = 0;
};

}  // namespace codebreaker::lab
