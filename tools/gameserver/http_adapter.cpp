/*
 * Accepts HTTP connections through libmicrohttpd and carries each request to its reply. The
 * library calls answer() repeatedly: first to make an Exchange, then with pieces of the body, then
 * with none left, which is when the serve callback runs. A request that waits or hands over work
 * is suspended; once wait() or the timer resumes it, answer() runs again and either sends the held
 * reply or asks serve once more. The event loops, the timer and the worker share the connection
 * table under mu and the job queue under workMu. Shutdown has to drain both before the daemon
 * stops.
 */
#include "tools/gameserver/http_adapter.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "tools/gameserver/limits.h"

namespace gameserver {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(250);  // the deadline sweep's step
constexpr rlim_t kSpareDescriptors = 256;               // for the database, the log, the waker

// Gives "" for a null address or a family other than IPv4 and IPv6, since text starts out empty.
std::string ipText(const sockaddr* a) {
  char text[INET6_ADDRSTRLEN] = "";
  if (a && a->sa_family == AF_INET)
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
  else if (a && a->sa_family == AF_INET6)
    ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
  return text;
}

// The last address of an X-Forwarded-For list (the one the proxy itself added), checked and
// written in its usual form; "" when it is none.
std::string forwardedFor(const char* header) {
  if (!header) return {};
  std::string_view list = header;
  // Without a comma the whole header is the one entry; "a, b" gives " b", then "b" once the blanks
  // are trimmed.
  size_t comma = list.rfind(',');
  std::string_view last = comma == std::string_view::npos ? list : list.substr(comma + 1);
  while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) last.remove_prefix(1);
  while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) last.remove_suffix(1);
  // inet_pton needs a terminated string, which a view into the middle of the header is not.
  std::string text(last);
  unsigned char raw[sizeof(in6_addr)];
  char out[INET6_ADDRSTRLEN] = "";
  // Going through the binary form gives each address one spelling, so an IPv6 client written in
  // two ways still has one request bucket.
  if (::inet_pton(AF_INET, text.c_str(), raw) == 1) return ::inet_ntop(AF_INET, raw, out, sizeof out);
  if (::inet_pton(AF_INET6, text.c_str(), raw) == 1) return ::inet_ntop(AF_INET6, raw, out, sizeof out);
  return {};
}

// 127.0.0.1:port without sharing it: a port another server holds is refused, not split.
int listenOn(int port, int& bound, std::string& error) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("cannot make a socket: ") + std::strerror(errno);
    return -1;
  }
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);  // a restart need not wait out old connections
  // Accepted connections take this on: a reply's last piece never waits for the client's ACK.
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  // getsockname reads the address back because with port 0 the system picks the port at bind.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
    // Copied at once: building the message or closing the socket could change errno.
    int why = errno;
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(why) +
            (why == EADDRINUSE ? " (port " + std::to_string(port) + " is taken)" : "");
    ::close(fd);
    return -1;
  }
  bound = ntohs(a.sin_port);
  return fd;
}

// As many descriptors as the system allows this process: the connection capacity needs them.
rlim_t raiseDescriptorLimit() {
  // Only the soft limit is raised, up to the hard one, which takes no privilege. It is read again
  // afterwards so the result is what is in force even when setrlimit fails; 1024 is assumed when
  // nothing can be read.
  rlimit r{};
  if (::getrlimit(RLIMIT_NOFILE, &r) != 0) return 1024;
  if (r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &r);
    ::getrlimit(RLIMIT_NOFILE, &r);
  }
  return r.rlim_cur;
}

}  // namespace

bool Request::clientLeft() const {
  pollfd p{socket, POLLIN | POLLRDHUP, 0};
  // A zero timeout makes this a glance that never blocks; no event, a failed poll or no socket
  // counts as still there.
  if (socket < 0 || ::poll(&p, 1, 0) <= 0) return false;
  char c = 0;
  // Readable data alone does not mean the client left, as it may have sent more bytes. Peeking
  // leaves them for the library, and a result of 0 is the end of the stream.
  return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) || ::recv(socket, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// The two locks are never held together: jobs run with workMu released, and wait() takes only mu.
struct HttpAdapter::Impl {
  // bucket is built from limits, so limits must stay declared before it: members are initialised
  // in declaration order.
  Impl(HttpLimits l, Serve s) : limits(std::move(l)), serve(std::move(s)), bucket(limits.requestsASecond, limits.burst) {}

  HttpLimits limits;
  Serve serve;
  TokenBucket bucket;
  MHD_Daemon* http = nullptr;
  int port = 0;

  // Guards the waiting replies and the open connections; the timer thread resumes the one
  // and holds the other to their deadline.
  std::mutex mu;
  std::condition_variable wake;
  bool stopping = false;
  struct Waiting {
    Clock::time_point due;
    MHD_Connection* connection;
  };
  std::vector<Waiting> waiting;
  struct Open {
    int fd = -1;
    // Emptied for the trusted proxy's connections, which perAddress does not count.
    std::string address;
    Clock::time_point since;  // when its current request began to arrive
    bool busy = false;        // a whole request is being answered
    // Already shut down, so the sweep passes it by; the entry stays until the library reports the
    // close.
    bool cut = false;
  };
  std::unordered_map<MHD_Connection*, Open> open;
  // Open connections by client address. An entry goes with its last connection, so the map does
  // not keep past clients.
  std::unordered_map<std::string, unsigned> perAddress;
  std::thread timer;

  // The work lane: its jobs in order; once it stops, a job runs where it is handed over.
  std::mutex workMu;
  std::condition_variable workWake;
  std::deque<std::function<void()>> jobs;
  bool workStopping = false;
  std::thread worker;

  void post(std::function<void()> job) {
    {
      std::lock_guard<std::mutex> lock(workMu);
      // Tested under the same lock as the push, so no job can be queued after the worker has found
      // the queue empty and left.
      if (!workStopping) {
        jobs.push_back(std::move(job));
        workWake.notify_one();
        return;
      }
    }
    // workMu is released by now, so a long job here does not keep other threads from posting.
    job();
  }
  void runWork() {
    std::unique_lock<std::mutex> lock(workMu);
    for (;;) {
      workWake.wait(lock, [&] { return workStopping || !jobs.empty(); });
      // Waking with no job means stopping; jobs still queued at that point are run first.
      if (jobs.empty()) return;
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      // Unlocked while the job runs, so the event loops can queue more without waiting for it.
      lock.unlock();
      job();
      lock.lock();
    }
  }

  // What one request keeps between calls of answer(). The library's context pointer owns it from
  // the first call until finished() deletes it.
  struct Exchange {
    Request req;
    bool bodyTooLarge = false;
    bool formRead = false;
    // A request pays one token, even when serve is asked again after a wait.
    bool bucketed = false;
    // A reply already made, to be sent at the next call without asking serve.
    std::optional<Response> held;
  };

  // The connection must be suspended before this call, as the resume can follow at once. The
  // notify makes the timer look at the new due time now instead of at its next tick.
  void wait(MHD_Connection* connection, double seconds) {
    std::lock_guard<std::mutex> lock(mu);
    // Once stopping, the timer may be gone: the reply goes on at once.
    if (stopping) {
      MHD_resume_connection(connection);
      return;
    }
    auto d = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    waiting.push_back({Clock::now() + d, connection});
    wake.notify_all();
  }

  // Each pass resumes what is due, checks the deadlines, then sleeps until the next due time or
  // kTick, whichever is sooner: a reply due in 100 ms shortens the 250 ms sleep to 100. The sleep
  // releases mu, so others can add entries.
  void run() {
    std::unique_lock<std::mutex> lock(mu);
    for (;;) {
      auto now = Clock::now();
      auto next = now + kTick;
      for (auto it = waiting.begin(); it != waiting.end();) {
        if (stopping || it->due <= now) {
          MHD_resume_connection(it->connection);
          it = waiting.erase(it);
        } else {
          next = std::min(next, it->due);
          ++it;
        }
      }
      // Comes after the loop above, which with stopping set has resumed every entry, due or not.
      if (stopping) return;
      // A request that has not arrived whole by its deadline loses its connection; the
      // library closes it when it reads the end.
      auto deadline = std::chrono::seconds(limits.requestSeconds);
      for (auto& [connection, o] : open) {
        // Busy connections are exempt, or a reply held longer than the deadline would be cut. A
        // kept-alive connection between requests is not exempt: its time runs from the end of the
        // last one.
        if (!o.busy && !o.cut && now - o.since > deadline) {
          ::shutdown(o.fd, SHUT_RDWR);
          o.cut = true;
        }
      }
      wake.wait_until(lock, next);
    }
  }

  void connectionEvent(MHD_Connection* connection, MHD_ConnectionNotificationCode code) {
    std::lock_guard<std::mutex> lock(mu);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      Open o;
      if (const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD))
        o.fd = fd->connect_fd;
      if (const MHD_ConnectionInfo* a = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
        o.address = ipText(a->client_addr);
      o.since = Clock::now();
      // The proxy carries every client's connections: its clients are limited one by one.
      bool proxy = !limits.trustedProxy.empty() && o.address == limits.trustedProxy;
      // With a cap of 16 the 17th connection is shut down at once, yet stays counted until its
      // close is reported. For the proxy the test stops before the increment.
      if (!proxy && ++perAddress[o.address] > limits.perAddress) {
        ::shutdown(o.fd, SHUT_RDWR);
        o.cut = true;
      }
      // Tells the closing branch that no count was raised, so none is lowered.
      if (proxy) o.address.clear();
      open[connection] = std::move(o);
    } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
      auto it = open.find(connection);
      if (it == open.end()) return;
      if (!it->second.address.empty()) {
        auto n = perAddress.find(it->second.address);
        if (n != perAddress.end() && --n->second == 0) perAddress.erase(n);
      }
      open.erase(it);
    }
  }

  // Set once a request is whole and cleared by finished(), which also restarts the deadline's
  // clock.
  void markBusy(MHD_Connection* connection, bool busy) {
    std::lock_guard<std::mutex> lock(mu);
    auto it = open.find(connection);
    if (it == open.end()) return;
    it->second.busy = busy;
    if (!busy) it->second.since = Clock::now();  // a kept-alive connection's next request
  }

  MHD_Result send(MHD_Connection* connection, const Response& res) {
    // The body is copied because res is often a local of answer() that is gone before the bytes
    // are sent.
    MHD_Response* reply =
        MHD_create_response_from_buffer(res.body.size(), const_cast<char*>(res.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!reply) return MHD_NO;
    // An empty reply that is not a 200, such as the bare 413, carries no Content-Type.
    if (!res.body.empty() || res.status == 200) MHD_add_response_header(reply, "Content-Type", res.type.c_str());
    for (const auto& [k, v] : res.headers) MHD_add_response_header(reply, k.c_str(), v.c_str());
    MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(res.status), reply);
    // Drops only our reference; a queued reply is kept by the library until it is sent.
    MHD_destroy_response(reply);
    return queued;
  }

  std::string clientAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    std::string peer = info ? ipText(info->client_addr) : std::string();
    // Any client can write X-Forwarded-For, so it counts only when the peer is the configured
    // proxy. If its last entry is no address, the proxy's own is used, and such requests share one
    // bucket.
    if (limits.trustedProxy.empty() || peer != limits.trustedProxy) return peer;
    std::string client = forwardedFor(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "X-Forwarded-For"));
    return client.empty() ? peer : client;
  }

  MHD_Result answer(MHD_Connection* connection, const char* url, const char* method, const char* upload,
                    size_t* uploadSize, void** context) {
    auto* ex = static_cast<Exchange*>(*context);
    if (!ex) {
      // The library keeps the exchange for us until it reports it completed.
      auto owned = std::make_unique<Exchange>();
      ex = owned.get();
      *context = owned.release();
      Request& req = ex->req;
      req.method = method;
      req.path = url;
      // The library hands over the arguments already split, so they are joined again in order: a
      // with value 1 and b without a value give "a=1&b".
      MHD_get_connection_values(
          connection, MHD_GET_ARGUMENT_KIND,
          [](void* cls, MHD_ValueKind, const char* key, const char* value) {
            std::string& q = *static_cast<std::string*>(cls);
            if (!q.empty()) q += '&';
            q += key;
            if (value) q += std::string("=") + value;
            return MHD_YES;
          },
          &req.query);
      req.params = parseQuery(req.query);
      req.address = clientAddress(connection);
      if (const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD))
        req.socket = fd->connect_fd;
      return MHD_YES;
    }
    if (*uploadSize > 0) {
      // Pieces that would pass the limit are dropped but still marked as consumed, so the upload
      // runs to its end and the 413 can be sent then. With a limit of 65536, 65000 bytes held and
      // 1000 arriving set the flag.
      if (ex->req.body.size() + *uploadSize > limits.bodyLimit) ex->bodyTooLarge = true;
      else ex->req.body.append(upload, *uploadSize);
      *uploadSize = 0;
      return MHD_YES;
    }
    // No upload data on a later call means the request has arrived whole; a resumed request passes
    // here again.
    markBusy(connection, true);
    if (ex->held) return send(connection, *ex->held);
    Request& req = ex->req;
    Response res;
    if (!ex->bucketed) {
      ex->bucketed = true;
      int retryAfter = 1;
      if (!bucket.take(req.address, Clock::now(), retryAfter)) {
        res.status = 429;
        res.set_content(R"({"status":0,"code":"too many requests"})", "application/json");
        res.headers.emplace_back("Retry-After", std::to_string(retryAfter));
        return send(connection, res);
      }
    }
    if (ex->bodyTooLarge) {
      res.status = 413;
      return send(connection, res);
    }
    // Form fields go after the query's, and only once: serve may be asked again after a wait, and
    // a second pass would add them twice.
    if (req.method == "POST" && !ex->formRead) {
      QueryParams form = parseQuery(req.body);
      req.params.insert(req.params.end(), form.begin(), form.end());
    }
    ex->formRead = true;
    serve(req, res);
    if (req.work) {
      // Suspended before the job is posted, because the worker may resume it before post() even
      // returns.
      MHD_suspend_connection(connection);
      post([this, connection, ex, work = std::move(req.work)] {
        Response done;
        work(done);
        Request& r = ex->req;
        // A wait wins over a hold: the job's reply is then discarded and serve is asked again with
        // waited set. Otherwise the reply is held, for 0 seconds if no delay was asked.
        double seconds = r.waitSeconds > 0 ? r.waitSeconds : r.holdSeconds;
        if (r.waitSeconds > 0) r.waited = true;
        else ex->held = std::move(done);
        // Cleared so the next pass does not take the old delay for a new request to wait.
        r.waitSeconds = r.holdSeconds = 0;
        // Must stay the last step: once resumed, an event loop may use the exchange and delete it.
        wait(connection, seconds);  // 0: resumed at once, to send what the job made
      });
      // A moved-from function has no specified state, so it is emptied, or the next pass could
      // take it for new work.
      req.work = nullptr;
      return MHD_YES;
    }
    if (req.waitSeconds > 0 || req.holdSeconds > 0) {
      double seconds = req.waitSeconds > 0 ? req.waitSeconds : req.holdSeconds;
      if (req.waitSeconds > 0) req.waited = true;
      else ex->held = std::move(res);
      req.waitSeconds = req.holdSeconds = 0;
      MHD_suspend_connection(connection);
      wait(connection, seconds);
      return MHD_YES;
    }
    return send(connection, res);
  }

  void finished(MHD_Connection* connection, void** context, MHD_RequestTerminationCode code) {
    // Takes the exchange back from the library, so it is deleted on return, after onDone has run.
    // It is null when answer() never made one.
    std::unique_ptr<Exchange> ex(static_cast<Exchange*>(*context));
    *context = nullptr;
    if (ex && ex->req.onDone) ex->req.onDone(code == MHD_REQUEST_TERMINATED_COMPLETED_OK);
    markBusy(connection, false);
  }
};

HttpAdapter::HttpAdapter(HttpLimits limits, Serve serve)
    : impl_(std::make_unique<Impl>(std::move(limits), std::move(serve))) {}

// After an explicit stop() this finds no thread to join and no daemon.
HttpAdapter::~HttpAdapter() { stop(); }

bool HttpAdapter::start(int port, std::string& error) {
  Impl& s = *impl_;
  rlim_t descriptors = raiseDescriptorLimit();
  // Descriptors are kept back for other uses: a limit of 1024 allows 1024 - 256 = 768 connections,
  // and a small one of 400 allows half, 200.
  unsigned capacity = static_cast<unsigned>(
      std::min<rlim_t>(s.limits.connections, descriptors > kSpareDescriptors * 2 ? descriptors - kSpareDescriptors : descriptors / 2));
  int fd = listenOn(port, s.port, error);
  if (fd < 0) return false;
  // The path and query reach the routes as sent; the routes decode what they read.
  auto keepEscapes = [](void*, MHD_Connection*, char* text) -> size_t { return std::strlen(text); };
  auto answer = [](void* cls, MHD_Connection* c, const char* url, const char* method, const char*, const char* upload,
                   size_t* uploadSize, void** context) {
    return static_cast<Impl*>(cls)->answer(c, url, method, upload, uploadSize, context);
  };
  auto finished = [](void* cls, MHD_Connection* c, void** context, MHD_RequestTerminationCode code) {
    static_cast<Impl*>(cls)->finished(c, context, code);
  };
  auto connectionEvent = [](void* cls, MHD_Connection* c, void**, MHD_ConnectionNotificationCode code) {
    static_cast<Impl*>(cls)->connectionEvent(c, code);
  };
  constexpr unsigned kFlags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_TURBO | MHD_ALLOW_SUSPEND_RESUME;
  // The daemon's options are variadic, where a lambda would not turn into a function pointer by
  // itself, so each gets its exact type first.
  MHD_AccessHandlerCallback handler = answer;
  size_t (*unescape)(void*, MHD_Connection*, char*) = keepEscapes;
  MHD_RequestCompletedCallback completed = finished;
  MHD_NotifyConnectionCallback notify = connectionEvent;
  s.http = MHD_start_daemon(kFlags, 0, nullptr, nullptr, handler, &s,
                            MHD_OPTION_LISTEN_SOCKET, fd,
                            MHD_OPTION_THREAD_POOL_SIZE, s.limits.threads,
                            MHD_OPTION_CONNECTION_TIMEOUT, s.limits.idleSeconds,
                            MHD_OPTION_CONNECTION_LIMIT, capacity,
                            MHD_OPTION_CONNECTION_MEMORY_LIMIT, s.limits.requestMemory,
                            MHD_OPTION_LISTEN_BACKLOG_SIZE, static_cast<unsigned>(SOMAXCONN),
                            MHD_OPTION_UNESCAPE_CALLBACK, unescape, nullptr,
                            MHD_OPTION_NOTIFY_COMPLETED, completed, &s,
                            MHD_OPTION_NOTIFY_CONNECTION, notify, &s, MHD_OPTION_END);
  if (!s.http) {
    ::close(fd);
    error = "cannot serve on 127.0.0.1:" + std::to_string(s.port);
    return false;
  }
  // Started only once the daemon runs, so a failed start leaves no thread to join. Waits and jobs
  // that arrive earlier stay in their queues.
  s.timer = std::thread([&s] { s.run(); });
  s.worker = std::thread([&s] { s.runWork(); });
  return true;
}

void HttpAdapter::stop() {
  {
    // Set under the lock, so the timer cannot miss it between its check and its sleep.
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  {
    std::lock_guard<std::mutex> lock(impl_->workMu);
    impl_->workStopping = true;
  }
  impl_->workWake.notify_all();
  // The lane's last jobs are done and every waiting reply is resumed before the library may stop.
  if (impl_->worker.joinable()) impl_->worker.join();
  if (impl_->timer.joinable()) impl_->timer.join();
  // Requests may still arrive until here, but wait() now resumes at once and post() runs jobs in
  // place, so none stays suspended.
  if (impl_->http) MHD_stop_daemon(impl_->http);
  impl_->http = nullptr;
}

int HttpAdapter::port() const { return impl_->port; }

}  // namespace gameserver
