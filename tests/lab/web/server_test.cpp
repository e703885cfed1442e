// The web app's server in this process, on a free port of the loopback: what it refuses, the
// headers of every reply, and that it keeps serving while clients misbehave.
#include "lab/web/server.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace codebreaker::lab {
namespace {

// Runs one server for the whole suite: it binds once in SetUpTestSuite, runs on its own thread,
// and is stopped and joined in TearDownTestSuite. Tests share it, so state such as the single
// search slot carries from one test to the next.
class ServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ServeSettings settings;
    settings.host = "127.0.0.1";
    // Port 0 takes any free port; port() reports the one actually bound.
    settings.port = 0;
    // One second is short enough that the stalled client below is dropped quickly.
    settings.clientTimeoutSeconds = 1;
    // Small enough that the 5000-byte body is refused with 413.
    settings.bodyLimit = 4096;
    server_ = new LabServer(settings);
    // bind returns an error only on failure, and must succeed before run starts on the thread.
    ASSERT_FALSE(server_->bind().has_value());
    // run blocks until stop, so it gets a thread of its own.
    thread_ = new std::thread([] { server_->run(); });
  }
  static void TearDownTestSuite() {
    // stop must come before join, or join would wait on a run that never returns.
    server_->stop();
    thread_->join();
    delete thread_;
    delete server_;
  }

  // A fresh client per call, with a 30-second read timeout, far above the server's one-second
  // client timeout.
  static httplib::Client client() {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(30, 0);
    return client;
  }
  // The Host value raw requests send, so they pass the Host check that refuses other hosts with
  // 421.
  static std::string host() { return "127.0.0.1:" + std::to_string(server_->port()); }

  // A socket connected to the server, for the requests a proper client never sends.
  static int rawSocket() {
    // A failed connect is recorded by the EXPECT, but the descriptor is still returned.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server_->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
  }
  static void sendAll(int fd, std::string_view bytes) {
    // MSG_NOSIGNAL makes a send to a closed peer return an error rather than raise SIGPIPE in the
    // test process. The whole buffer must go in one call.
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  // Everything the server sends until it closes the connection.
  static std::string readToEnd(int fd) {
    std::string text;
    char buffer[4096];
    // recv returns 0 on an orderly close and a negative value on error; either ends the loop.
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }
  static int statusOfGetRoot() {
    const auto reply = client().Get("/");
    // A missing reply gives -1, so callers comparing with 200 fail plainly.
    return reply ? reply->status : -1;
  }

  static LabServer* server_;
  static std::thread* thread_;
};

LabServer* ServerTest::server_ = nullptr;
std::thread* ServerTest::thread_ = nullptr;

std::string errorOf(const std::string& body) {
  // Parsed with exceptions off, so a body that is not JSON yields a discarded value. A reply
  // without an error field returns the raw body, which shows what the server sent on a mismatch.
  const auto json = nlohmann::json::parse(body, nullptr, false);
  return json.is_object() && json.contains("error") ? json["error"].get<std::string>() : body;
}

TEST_F(ServerTest, RefusesInTheConsolesWordsWithTheRightStatus) {
  struct Case {
    std::string method, path;
    httplib::Headers headers;
    std::string body, contentType;
    int status;
    std::string error;
  };
  const std::string json = "application/json";
  // Among these: "%FF" in the path is decoded to one byte and quoted as \xff. Origin and
  // Sec-Fetch-Site each trigger a 403. A body over the 4096-byte limit gets 413.
  const std::vector<Case> cases = {
      {"GET",
       "/",
       {{"Host", "evil.example:80"}},
       "",
       "",
       421,
       "the Host \"evil.example:80\" is not this server's address"},
      {"POST",
       "/api/play",
       {{"Origin", "http://evil.example"}},
       "{}",
       json,
       403,
       "a request from \"http://evil.example\" is refused: only this server's own pages may "
       "ask it for work"},
      {"POST",
       "/api/play",
       {{"Sec-Fetch-Site", "cross-site"}},
       "{}",
       json,
       403,
       "a request from another site is refused"},
      {"POST",
       "/api/play",
       {},
       "{}",
       "text/plain",
       415,
       "send the request's body as application/json"},
      {"GET", "/api/play", {}, "", "", 405, "GET is not the method of /api/play; it takes POST"},
      {"POST", "/solve", {}, "{}", json, 405, "POST is not the method of /solve; it takes GET"},
      {"POST",
       "/solve%FF",
       {},
       "{}",
       json,
       405,
       "POST is not the method of /solve\\xff; it takes GET"},
      {"GET", "/etc/passwd", {}, "", "", 404, "no such page: /etc/passwd"},
      {"GET",
       "/show.html?second=x",
       {},
       "",
       "",
       400,
       "second: expected Unix seconds or a UTC date, e.g. 2027-01-01 or 2027-01-01T12:30:00, "
       "got \"x\""},
      {"POST",
       "/api/play",
       {},
       std::string(5000, ' '),
       json,
       413,
       "the request is larger than the server takes"},
      {"POST", "/api/play", {}, "{", json, 400, "the request is not JSON"},
      {"POST",
       "/api/play",
       {},
       R"({"board":"4x8","guesses":["1234","99"]})",
       json,
       400,
       "guess 2: \"99\" is not four colours: type four colours from 1 to 8, e.g. 1234"},
      {"POST",
       "/api/solve",
       {},
       R"({"board":"4x6","answers":["4 1"]})",
       json,
       400,
       "answer 1: 4 exact and 1 colour-only make more than the 4 pegs of a code"},
      {"POST",
       "/api/tree",
       {},
       R"({"strategy":"optimal"})",
       json,
       400,
       "optimal on 4x8 is a long search: ask /api/search, which shows its progress and can be "
       "stopped"},
      {"POST",
       "/api/search",
       {},
       R"({"strategy":"worst"})",
       json,
       400,
       "strategy: a search is of the optimal strategy; ask /api/tree for worst"},
      {"POST",
       "/api/compare",
       {},
       R"({"board":"6x9"})",
       json,
       400,
       "6x9 has 531441 codes; the strategies play boards of at most 65536"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path);
    auto http = client();
    httplib::Headers headers = c.headers;
    // GET cases send headers only; the others post their body with its content type.
    const auto reply = c.method == "GET" ? http.Get(c.path, headers)
                                         : http.Post(c.path, headers, c.body, c.contentType);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(errorOf(reply->body), c.error);
    // Every refusal is JSON, including 404 and 421.
    EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");
  }
}

TEST_F(ServerTest, EveryReplyCarriesTheSafetyHeaders) {
  // The single fixed policy for the app's pages, assets and unknown paths alike.
  const std::string appPolicy =
      "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
      "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
  // Includes an unknown path, so even a 404 must carry the headers.
  for (const char* path : {"/", "/solve", "/app.js", "/app.css", "/favicon.svg", "/nowhere",
                           "/show.html?second=1", "/tree.html?board=3x3&strategy=worst"}) {
    SCOPED_TRACE(path);
    const auto reply = client().Get(path);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(reply->get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(reply->get_header_value("X-Frame-Options"), "DENY");
    // Exactly one policy header, so no second policy is sent beside it.
    EXPECT_EQ(reply->get_header_value_count("Content-Security-Policy"), 1U);
    const std::string policy = reply->get_header_value("Content-Security-Policy");
    // The generated show and tree pages get a policy of their own instead of the app's.
    if (std::string_view(path).find(".html?") != std::string_view::npos) {
      // A page of its own: its inline style allowed by its digest, no script at all.
      EXPECT_EQ(reply->status, 200);
      EXPECT_NE(policy.find("style-src 'sha256-"), std::string::npos) << policy;
      EXPECT_EQ(policy.find("script-src"), std::string::npos) << policy;
      EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << policy;
    } else {
      EXPECT_EQ(policy, appPolicy);
    }
  }
}

TEST_F(ServerTest, KeepsServingOthersWhileAClientSendsOneByteAtATime) {
  const std::string request =
      "GET /app.css HTTP/1.1\r\nHost: " + host() + "\r\nConnection: close\r\n\r\n";
  const int slow = rawSocket();
  // Between any two bytes of the slow client, another client is served in full.
  for (const char byte : request) {
    // After each single byte, a full GET / must succeed on another connection.
    sendAll(slow, std::string_view(&byte, 1));
    EXPECT_EQ(statusOfGetRoot(), 200);
  }
  // Once its last byte arrives, the slow request is answered in full.
  EXPECT_TRUE(readToEnd(slow).starts_with("HTTP/1.1 200 OK\r\n"));
  ::close(slow);
}

TEST_F(ServerTest, DropsAStalledClientAndAnswersAMalformedOne) {
  const int stalled = rawSocket();
  // The header line is cut mid-name, so the server never sees a complete request.
  sendAll(stalled, "GET / HTTP/1.1\r\nHo");
  EXPECT_EQ(statusOfGetRoot(), 200);
  // The server gives up on it after its client timeout, and ends the connection.
  const std::string dropped = readToEnd(stalled);
  // After the client timeout, closing with nothing sent and replying 400 are both accepted.
  EXPECT_TRUE(dropped.empty() || dropped.starts_with("HTTP/1.1 400 Bad Request\r\n")) << dropped;
  ::close(stalled);

  // Requests no client should send: refused (or let go), and the next visitor is served.
  for (const std::string& garbage :
       {std::string("BLAH\r\n\r\n"), std::string("GET /\0 HTTP/1.1\r\n\r\n", 19),
        "POST /api/play HTTP/1.1\r\nHost: " + host() + "\r\nContent-Length: x\r\n\r\n",
        std::string(9000, 'A') + "\r\n\r\n"}) {
    const int fd = rawSocket();
    sendAll(fd, garbage);
    ::shutdown(fd, SHUT_WR);
    const std::string reply = readToEnd(fd);
    ::close(fd);
    // Only a 4xx reply or no reply at all is accepted.
    EXPECT_TRUE(reply.empty() || reply.starts_with("HTTP/1.1 4")) << reply.substr(0, 40);
    EXPECT_EQ(statusOfGetRoot(), 200);
  }
}

TEST_F(ServerTest, AVisitorWhoLeavesMidSearchStopsItAndFreesItsSlot) {
  // A raw socket lets the test leave mid-search just by closing it.
  const int fd = rawSocket();
  const std::string body = R"({"board":"4x8","strategy":"optimal"})";
  sendAll(fd, "POST /api/search HTTP/1.1\r\nHost: " + host() +
                  "\r\nContent-Type: application/json\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n" + body);
  std::string head;
  char buffer[512];
  // Reads until "progress" shows up, which proves the search is running and streaming.
  while (head.find("progress") == std::string::npos) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    ASSERT_GT(got, 0);
    head.append(buffer, static_cast<std::size_t>(got));
  }
  EXPECT_TRUE(head.starts_with("HTTP/1.1 200 OK\r\n"));
  // The one slot is taken: another search is told to come back later.
  auto refused =
      client().Post("/api/search", R"({"board":"4x5","strategy":"optimal"})", "application/json");
  ASSERT_TRUE(refused);
  // From this test, one search may run at a time; a second gets 503 with Retry-After 5.
  EXPECT_EQ(refused->status, 503);
  EXPECT_EQ(refused->get_header_value("Retry-After"), "5");
  ::close(fd);
  // Once the server notices, the slot is free again and a search runs to its end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls for up to 20 seconds. 503 means the slot is still taken; any other status ends the loop.
  int status = 503;
  std::string last;
  while (status == 503 && std::chrono::steady_clock::now() < deadline) {
    const auto reply =
        client().Post("/api/search", R"({"board":"3x4","strategy":"optimal"})", "application/json");
    ASSERT_TRUE(reply);
    status = reply->status;
    last = reply->body;
  }
  EXPECT_EQ(status, 200);
  // A finished search's body carries its tree, whose command is "tree".
  EXPECT_NE(last.find("{\"tree\":{\"command\":\"tree\""), std::string::npos) << last;
}

TEST_F(ServerTest, ServesEveryPageWhileSixtyFourVisitorsSolveGames) {
  // 64 threads each play a whole game against /api/solve while the main thread fetches every page.
  std::atomic<int> solved{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> visitors;
  visitors.reserve(64);
  for (int v = 0; v < 64; ++v) {
    visitors.emplace_back([&, v] {
      auto http = client();
      // Each visitor holds the code 1 2 3 4 on 4x6 and answers the entropy strategy truly.
      const std::string secret = v % 2 == 0 ? "1234" : "6543";
      // The full list of answers so far is resent at each step, with one more answer each time.
      nlohmann::json request = {{"board", "4x6"}, {"strategy", "entropy"}, {"answers", {}}};
      // A game unsolved after 10 replies falls through to the failure count below.
      for (int step = 0; step < 10; ++step) {
        const auto reply = http.Post("/api/solve", request.dump(), "application/json");
        if (!reply || reply->status != 200) {
          ++failures;
          return;
        }
        const auto state = nlohmann::json::parse(reply->body);
        if (state["state"] == "solved") {
          ++solved;
          return;
        }
        const std::string guess = state["guess"];
        // exact counts matches in place; common sums, per colour, the smaller count in guess and
        // secret. Colour-only is common − exact. For example, guess 1122 against 1234 gives exact
        // 1 and common 2, so the answer is "1 1".
        int exact = 0, common = 0;
        for (std::size_t k = 0; k < 4; ++k) exact += guess[k] == secret[k] ? 1 : 0;
        for (char colour = '1'; colour <= '6'; ++colour) {
          common += static_cast<int>(std::min(std::count(guess.begin(), guess.end(), colour),
                                              std::count(secret.begin(), secret.end(), colour)));
        }
        request["answers"].push_back(std::to_string(exact) + " " + std::to_string(common - exact));
      }
      ++failures;
    });
  }
  // These pages are fetched while the visitors are still solving.
  for (const char* path :
       {"/", "/play", "/solve", "/strategies", "/engine", "/app.js", "/app.css", "/favicon.svg",
        "/show.html?code=7876&seed=1", "/tree.html?board=4x4&strategy=entropy"}) {
    const auto reply = client().Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 200) << path;
  }
  for (std::thread& visitor : visitors) visitor.join();
  EXPECT_EQ(failures, 0);
  // Every visitor must have solved its game within its 10 steps.
  EXPECT_EQ(solved, 64);
}

}  // namespace
}  // namespace codebreaker::lab

namespace codebreaker::lab {
namespace {

TEST(LabApiSearch, ASearchThatCannotRunEndsItsStreamNotTheServer) {
  ApiSettings settings;
  settings.memoryMegabytes = 1;  // far too little for the table of 4x7
  // Calls the API directly, with no server in between.
  LabApi api(settings);
  LabApi::Search search = api.search(R"({"strategy":"optimal","board":"4x7"})");
  // Even a search that cannot run is given a job, so its failure arrives through the stream.
  ASSERT_TRUE(search.job);
  std::string last;
  while (!search.job->finished()) last = search.job->next(std::chrono::milliseconds(250));
  // The failure becomes the stream's final JSON error line.
  EXPECT_EQ(last,
            "{\"error\":\"the search failed: not enough memory for the table of answers\"}\n");
}

}  // namespace
}  // namespace codebreaker::lab
