// The game server's HTTP side on libmicrohttpd: the loopback listen socket, the connection
// limits (a cap per client address, a deadline for a whole request to arrive, room for many
// thousands in all), the client's address (from a trusted proxy's X-Forwarded-For), the
// per-address request bucket in front of every route, and replies that wait with their
// connection suspended.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gameserver/game_server.h"
#include "tools/gameserver/query.h"

namespace gameserver {

// ---- one exchange ----
struct Response;
struct Request {
  std::string method;
  std::string path;     // as sent, escapes kept
  std::string query;    // after "?", as sent; "" without one
  std::string address;  // the client's IP address
  QueryParams params;   // the query's, then a form body's
  std::string body;
  int socket = -1;
  // A route may ask to wait before it is asked again (waited is then true), keeping what it
  // took for the reply in `misbehaviour`.
  double waitSeconds = 0;
  bool waited = false;
  std::optional<Misbehaviour> misbehaviour;
  // Or the reply is built and goes out after holdSeconds.
  double holdSeconds = 0;
  // Or the route hands the making of its reply to the work lane, one job at a time off the
  // event loops (a write that waits for the database holds no loop); the job answers as a route
  // does, and may ask for a wait or a hold in turn.
  std::function<void(Response&)> work;
  // Told at the end whether the reply went out whole.
  std::function<void(bool whole)> onDone;

  bool has(std::string_view key) const { return findParam(params, key) != nullptr; }
  std::string value(std::string_view key) const {
    const QueryParam* p = findParam(params, key);
    return p ? p->value : std::string();
  }
  // True once the client has closed its side (given up waiting).
  bool clientLeft() const;
};

struct Response {
  int status = 200;
  std::string body, type = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;
  void set_content(std::string text, std::string contentType) {
    body = std::move(text);
    type = std::move(contentType);
  }
};

// ---- limits ----
struct HttpLimits {
  unsigned threads = 8;               // event loops; a slow connection holds none
  unsigned connections = 16384;       // in all (the descriptor limit is raised for them)
  unsigned perAddress = 16;           // open at once from one client address
  unsigned idleSeconds = 10;          // no byte for this long closes a connection
  unsigned requestSeconds = 10;       // a whole request arrives within this, or its connection closes
  size_t requestMemory = 32 * 1024;   // request line and headers together
  size_t bodyLimit = 64 * 1024;
  double requestsASecond = 10;        // per client address, after a burst of
  double burst = 30;
  std::string trustedProxy;           // its connections name their client in X-Forwarded-For
};

// ---- the adapter: event loops for the connections, a timer for the waits and deadlines, and
// one work lane ----
class HttpAdapter {
 public:
  using Serve = std::function<void(Request&, Response&)>;
  HttpAdapter(HttpLimits limits, Serve serve);
  ~HttpAdapter();
  HttpAdapter(const HttpAdapter&) = delete;
  HttpAdapter& operator=(const HttpAdapter&) = delete;

  // Serves on 127.0.0.1:port (0: any free one), never sharing it; false with the reason.
  bool start(int port, std::string& error);
  // Sends every waiting reply at once and stops.
  void stop();
  int port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
