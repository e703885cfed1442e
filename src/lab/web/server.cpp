#include "lab/web/server.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#include "lab/text/quote.hpp"
#include "lab/web/assets.hpp"
#include "lab/web/turns.hpp"

namespace codebreaker::lab {
namespace {

// What every reply of the app's own pages allows: its own script, style and images, requests to
// itself, and nothing else; no page may frame it.
constexpr std::string_view appPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

// "sha256-..." of `text`, as a content policy names an inline style it allows.
std::string sha256Source(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> base64{};
  const int written = EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(length));
  return "'sha256-" +
         std::string(reinterpret_cast<const char*>(base64.data()),
                     static_cast<std::size_t>(written)) +
         "'";
}

// The policy of a page that `show --html` or `tree --html` writes: self-contained, its one
// inline style allowed by its digest, and nothing else.
std::string pagePolicy(std::string_view html) {
  std::string styles;
  constexpr std::string_view open = "<style>";
  constexpr std::string_view close = "</style>";
  for (std::size_t at = html.find(open); at != std::string_view::npos; at = html.find(open, at)) {
    at += open.size();
    const std::size_t end = html.find(close, at);
    if (end == std::string_view::npos) break;
    styles += ' ';
    styles += sha256Source(html.substr(at, end - at));
    at = end;
  }
  if (styles.empty()) styles = " 'none'";
  std::string policy = "default-src 'none'; style-src";
  policy += styles;
  policy += "; img-src 'self'; form-action 'none'; base-uri 'none'; frame-ancestors 'none'";
  return policy;
}

std::string_view typeOf(std::string_view path) {
  if (path.ends_with(".js")) return "text/javascript; charset=utf-8";
  if (path.ends_with(".css")) return "text/css; charset=utf-8";
  if (path.ends_with(".svg")) return "image/svg+xml";
  return "text/html; charset=utf-8";
}

void send(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  if (reply.retryAfterSeconds > 0) {
    res.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
  }
  if (reply.type.starts_with("text/html") && reply.status == 200) {
    res.set_header("Content-Security-Policy", pagePolicy(reply.body));
  }
  res.set_content(reply.body, reply.type);
}

// The address as it goes in a URL or a Host header: an IPv6 one in brackets.
std::string urlHost(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

bool isIpLiteral(std::string_view name) {
  std::array<unsigned char, 16> bytes{};
  const std::string text(name);
  if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) return true;
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    return inet_pton(AF_INET6, text.substr(1, text.size() - 2).c_str(), bytes.data()) == 1;
  }
  return false;
}

// The HTTP library's server with a longer queue of connections waiting to be accepted: its own
// is five, and a burst of visitors (64 that connect at once) would overflow it.
class HttpServer final : public httplib::Server {
 public:
  void lengthenQueue() const { ::listen(svr_sock_, SOMAXCONN); }
};

}  // namespace

bool isLoopback(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

class LabServer::Routes {
 public:
  Routes(const ServeSettings& settings, LabApi& api) : settings_(settings), api_(api) {
    server_.new_task_queue = [threads = settings.threads] {
      return new httplib::ThreadPool(threads);
    };
    // A reply goes out at once: Nagle's algorithm would hold its second write until the client
    // acknowledged the first, which a client delays by 40 ms.
    server_.set_tcp_nodelay(true);
    server_.set_read_timeout(settings.clientTimeoutSeconds, 0);
    server_.set_write_timeout(settings.clientTimeoutSeconds, 0);
    // A connection kept open between requests waits at most a second, so that a stop is quick.
    server_.set_keep_alive_timeout(1);
    server_.set_keep_alive_max_count(1000);
    server_.set_payload_max_length(settings.bodyLimit);
    // The library's own options would let a second server share the port (SO_REUSEPORT) and
    // take half of its visitors: a port is this server's alone, reusable as soon as it ends.
    server_.set_socket_options([](socket_t sock) {
      const int yes = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server_.set_pre_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return admit(req, res); });
    server_.set_post_routing_handler(
        [](const httplib::Request&, httplib::Response& res) { secure(res); });
    server_.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
      if (res.body.empty()) send(res, refusal(res.status, errorText(req, res.status)));
      secure(res);
    });
    server_.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, const std::exception_ptr& thrown) {
          std::string why = "the server could not answer";
          try {
            std::rethrow_exception(thrown);
          } catch (const std::bad_alloc&) {
            why = "not enough memory to answer; try again later";
          } catch (...) {  // NOLINT(bugprone-empty-catch): the reply says it failed
          }
          send(res, refusal(503, why));
          secure(res);
        });
    route();
  }

  HttpServer& server() { return server_; }

  void allowHosts(int port) {
    portSuffix_ = ':';
    portSuffix_ += std::to_string(port);
    const auto allow = [&](const std::string& name) {
      hosts_.insert(name + portSuffix_);
      if (port == 80) hosts_.insert(name);
    };
    allow(urlHost(settings_.host));
    if (isLoopback(settings_.host)) {
      for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) allow(name);
    }
    anyAddress_ = settings_.host == "0.0.0.0" || settings_.host == "::";
  }

 private:
  // "no such page: /x" and the like, for the replies that the HTTP library refuses itself.
  static std::string errorText(const httplib::Request& req, int status) {
    switch (status) {
      case 404:
        return "no such page: " + escapedUpTo(req.path, 80);
      case 405:
        return req.method + " is not the method of " + escapedUpTo(req.path, 80);
      case 413:
        return "the request is larger than the server takes";
      case 414:
        return "the address is longer than the server takes";
      default:
        return "the request could not be read";
    }
  }

  // The headers of every reply: the app's own content policy unless the reply has its own, no
  // sniffing of types, no referrer, no framing, and no copy kept of a reply that may change.
  static void secure(httplib::Response& res) {
    // A reply may pass here twice (an error, then the routing's end): each header once.
    for (const auto& [name, value] :
         {std::pair{"Content-Security-Policy", appPolicy},
          std::pair{"X-Content-Type-Options", std::string_view("nosniff")},
          std::pair{"Referrer-Policy", std::string_view("no-referrer")},
          std::pair{"X-Frame-Options", std::string_view("DENY")},
          std::pair{"Cross-Origin-Opener-Policy", std::string_view("same-origin")},
          std::pair{"Cross-Origin-Resource-Policy", std::string_view("same-origin")},
          std::pair{"Cache-Control", std::string_view("no-store")}}) {
      if (!res.has_header(name)) res.set_header(name, std::string(value));
    }
  }

  // Whether the Host header names this server: a name that is not its address is how a page of
  // another site would reach it through DNS rebinding.
  [[nodiscard]] bool hostAllowed(const std::string& host) const {
    if (hosts_.contains(host)) return true;
    if (!anyAddress_) return false;
    // Listening on every address: any address of this machine, named by its number.
    return host.ends_with(portSuffix_) &&
           isIpLiteral(std::string_view(host).substr(0, host.size() - portSuffix_.size()));
  }

  httplib::Server::HandlerResponse admit(const httplib::Request& req, httplib::Response& res) {
    const auto refuse = [&res](int status, const std::string& why) {
      send(res, refusal(status, why));
      secure(res);
      return httplib::Server::HandlerResponse::Handled;
    };
    const std::string host = req.get_header_value("Host");
    if (!hostAllowed(host)) {
      return refuse(421, "the Host " + quote(host) + " is not this server's address");
    }
    if (req.method == "POST") {
      // Work is asked for only by the app's own pages (or by a program, which sends no
      // Origin): never by a page of another site.
      const std::string origin = req.get_header_value("Origin");
      if (!origin.empty() && origin != "http://" + host) {
        return refuse(403, "a request from " + quote(origin) + " is refused: " +
                               "only this server's own pages may ask it for work");
      }
      const std::string site = req.get_header_value("Sec-Fetch-Site");
      if (!site.empty() && site != "same-origin" && site != "none") {
        return refuse(403, "a request from another site is refused");
      }
      if (!req.get_header_value("Content-Type").starts_with("application/json")) {
        return refuse(415, "send the request's body as application/json");
      }
    }
    return httplib::Server::HandlerResponse::Unhandled;
  }

  void route() {
    const auto& all = assets();
    const auto asset = [&all](std::string_view path) {
      return std::find_if(all.begin(), all.end(),
                          [path](const Asset& a) { return a.path == path; });
    };
    const std::string_view index = asset("/index.html")->bytes;
    for (const char* page : {"/", "/play", "/solve", "/strategies", "/engine"}) {
      server_.Get(page, [index](const httplib::Request&, httplib::Response& res) {
        res.set_content(index.data(), index.size(), "text/html; charset=utf-8");
      });
    }
    for (const Asset& file : all) {
      if (file.path == "/index.html") continue;
      server_.Get(std::string(file.path), [file](const httplib::Request&, httplib::Response& res) {
        res.set_content(file.bytes.data(), file.bytes.size(), std::string(typeOf(file.path)));
      });
    }
    // The pages that show and tree write have no icon of their own; browsers ask for this one.
    const std::string_view icon = asset("/favicon.svg")->bytes;
    server_.Get("/favicon.ico", [icon](const httplib::Request&, httplib::Response& res) {
      res.set_content(icon.data(), icon.size(), "image/svg+xml");
    });
    server_.Get("/show.html", [this](const httplib::Request& req, httplib::Response& res) {
      send(res, api_.showPage(req.params));
    });
    server_.Get("/tree.html", [this](const httplib::Request& req, httplib::Response& res) {
      send(res, api_.treePage(req.params));
    });
    using Call = Reply (LabApi::*)(std::string_view);
    const std::array<std::pair<const char*, Call>, 4> calls = {{{"/api/play", &LabApi::play},
                                                                {"/api/solve", &LabApi::solve},
                                                                {"/api/compare", &LabApi::compare},
                                                                {"/api/tree", &LabApi::tree}}};
    for (const auto& [path, call] : calls) {
      server_.Post(path, [this, call = call](const httplib::Request& req, httplib::Response& res) {
        // A game's steps take turns at the cores; compare and tree, rarer and longer, are
        // bounded by the search slots instead.
        const bool step = call == &LabApi::play || call == &LabApi::solve;
        std::optional<Turns::Turn> turn;
        if (step) turn.emplace(steps_);
        send(res, (api_.*call)(req.body));
      });
    }
    server_.Post("/api/search",
                 [this](const httplib::Request& req, httplib::Response& res) { search(req, res); });
    // The right path with the wrong method says which method it takes.
    const auto wrongMethod = [](const char* allowed) {
      return [allowed](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Allow", allowed);
        std::string why = errorText(req, 405);
        why += "; it takes ";
        why += allowed;
        send(res, refusal(405, why));
      };
    };
    server_.Get(R"(/api/.*)", wrongMethod("POST"));
    server_.Post(R"(/(?!api/).*)", wrongMethod("GET"));
  }

  void search(const httplib::Request& req, httplib::Response& res) {
    LabApi::Search search = api_.search(req.body);
    if (!search.job) {
      send(res, search.refusal);
      return;
    }
    // A line of progress a few times a second; a line that cannot be written means the visitor
    // went away (or cancelled), which stops the search.
    res.set_chunked_content_provider(
        "application/x-ndjson",
        [job = search.job](std::size_t, httplib::DataSink& sink) {
          if (job->finished()) {
            sink.done();
            return true;
          }
          const std::string line = job->next(std::chrono::milliseconds(250));
          if (!sink.write(line.data(), line.size())) {
            job->stop();
            return false;
          }
          return true;
        },
        [job = search.job](bool) { job->stop(); });
  }

  const ServeSettings& settings_;
  LabApi& api_;
  // One more turn than cores: a step's reply is written while the next one computes.
  Turns steps_{std::thread::hardware_concurrency() + 1};
  HttpServer server_;
  std::set<std::string, std::less<>> hosts_;
  bool anyAddress_ = false;
  std::string portSuffix_;  // ":8080", as a Host header ends
};

LabServer::LabServer(const ServeSettings& settings)
    : settings_(settings), api_(settings.api), routes_(std::make_unique<Routes>(settings_, api_)) {}

LabServer::~LabServer() = default;

std::optional<std::string> LabServer::bind() {
  HttpServer& server = routes_->server();
  if (settings_.port == 0) {
    port_ = server.bind_to_any_port(settings_.host);
    if (port_ < 0) port_ = 0;
  } else if (server.bind_to_port(settings_.host, settings_.port)) {
    port_ = settings_.port;
  }
  if (port_ == 0) {
    return "cannot listen on " + urlHost(settings_.host) + ":" + std::to_string(settings_.port) +
           ": the address is not this machine's, or the port is taken";
  }
  server.lengthenQueue();
  routes_->allowHosts(port_);
  return std::nullopt;
}

std::string LabServer::address() const {
  return "http://" + urlHost(settings_.host) + ":" + std::to_string(port_) + "/";
}

void LabServer::run() { routes_->server().listen_after_bind(); }

void LabServer::stop() {
  api_.stopAll();
  routes_->server().stop();
}

}  // namespace codebreaker::lab
