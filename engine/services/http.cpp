/*
 * Runs web requests on one libcurl multi handle: send() prepares a transfer, onUpdate() pumps them
 * all once a frame, and finish() turns a completed one into a result. The HttpRequest is shared
 * with the caller, while its Transfer holds the buffers libcurl points into. Ended requests wait
 * in finished_ until onUpdate() calls their handlers; dropped and aborted ones skip that list, so
 * their handlers do not run. A null easy handle marks a Transfer for the erase sweeps, which must
 * follow any release().
 */
#include "engine/services/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/services/hash.h"

namespace eng {

// ---- forms ----
std::string HttpForm::encoded() const {
  std::string out;
  for (const auto& [k, v] : fields_) {
    if (!out.empty()) out += '&';
    out += percentEncode(k);
    out += '=';
    out += percentEncode(v);
  }
  return out;
}

void HttpRequest::Abort() {
  // Only sets a flag; the next onUpdate() removes the transfer. A request that is already done
  // keeps its result.
  if (!done_) abortRequested_ = true;
}

// ---- transfers ----
struct Http::Transfer {
  // Keeps the request alive if the caller lets go of it, since the write callback holds a raw
  // pointer to it.
  std::shared_ptr<HttpRequest> req;
  CURL* easy = nullptr;
  // libcurl does not copy POSTFIELDS, so the body has to live here as long as the easy handle.
  std::string postBody;
  const Scene* scene = nullptr;                 // ownerless requests belong to this scene
  std::shared_ptr<detail::Life> ownerLife;      // else to this owner
  char errbuf[CURL_ERROR_SIZE] = {};
};

Http::Http(Engine& engine) : engine_(engine) {
  static std::once_flag once;
  // libcurl's global set-up is per process, so further Http objects must not repeat it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  transfers_.reserve(16);
}

Http::~Http() {
  // Callers may still hold these requests, so each is marked done with an error rather than left
  // pending. Easy handles leave the multi handle before either is cleaned up.
  for (auto& t : transfers_) {
    t->req->done_ = true;
    t->req->error_ = "request dropped: the engine closed";
    t->req->body_.clear();
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
  }
  transfers_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> Http::Get(std::string url, const Component* owner, std::optional<HttpLimits> limits) {
  return Engine::current().module<Http>().send(HttpRequest::Kind::Text, std::move(url), nullptr, owner, limits);
}
std::shared_ptr<HttpRequest> Http::Post(std::string url, const HttpForm& form, const Component* owner,
                                        std::optional<HttpLimits> limits) {
  std::string body = form.encoded();
  return Engine::current().module<Http>().send(HttpRequest::Kind::Text, std::move(url), &body, owner, limits);
}
std::shared_ptr<HttpRequest> Http::GetTexture(std::string url, const Component* owner,
                                              std::optional<HttpLimits> limits) {
  return Engine::current().module<Http>().send(HttpRequest::Kind::Texture, std::move(url), nullptr, owner, limits);
}

namespace {
// Seconds to libcurl's milliseconds; 0, negative or not a number: no limit.
long millis(double seconds) {
  // 1.5 s gives 1500. The cap of 1e9 ms keeps the cast within a 32-bit long.
  return std::isfinite(seconds) && seconds > 0 ? static_cast<long>(std::min(seconds * 1000.0, 1e9)) : 0L;
}
}  // namespace

std::shared_ptr<HttpRequest> Http::send(HttpRequest::Kind kind, std::string url, const std::string* postBody,
                                        const Component* owner, std::optional<HttpLimits> requestLimits) {
  // A request's own limits replace the service's as a whole; they are not merged field by field.
  const HttpLimits& lim = requestLimits ? *requestLimits : limits;
  auto req = std::make_shared<HttpRequest>();
  req->url_ = std::move(url);
  req->kind_ = kind;
  req->limit_ = kind == HttpRequest::Kind::Texture ? kMaxImageBytes : kMaxTextBytes;
  // Addresses can come from server replies: nothing but the web is fetched.
  if (!isWebUrl(req->url_)) {
    req->done_ = true;
    req->error_ = "not an http or https address";
    // Goes through finished_ because the caller can set onDone only after this returns; the next
    // onUpdate() then reports the error.
    finished_.push_back(req);
    return req;
  }
  auto t = std::make_unique<Transfer>();
  t->req = req;
  if (owner) t->ownerLife = owner->life();
  else t->scene = engine_.activeScene();
  CURL* e = curl_easy_init();
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, req->url_.c_str());
  curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);  // the path goes out exactly as written
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // isWebUrl() saw only the first address, so redirect targets are restricted here.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(lim.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(lim.timeoutSeconds));
  if (lim.lowSpeedBytesPerSecond > 0 && lim.lowSpeedSeconds > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, lim.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, lim.lowSpeedSeconds);
  }
  // Refuses a reply whose announced length is too big; the write callback catches those that
  // announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req->limit_));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
  // Lets onUpdate() get from a finished easy handle back to its Transfer. The pointer stays valid
  // when transfers_ grows, because the vector holds unique_ptrs.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* r = static_cast<HttpRequest*>(user);
    size_t len = size * count;
    // A body of exactly limit_ bytes passes. libcurl reports the short return as a plain write
    // error, so oversize_ tells finish() the real cause.
    if (r->body_.size() + len > r->limit_) {
      r->oversize_ = true;
      return 0;  // aborts the transfer
    }
    r->body_.append(data, len);
    return len;
  });
  curl_easy_setopt(e, CURLOPT_WRITEDATA, req.get());
  if (postBody) {
    t->postBody = *postBody;
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
  }
  // Nothing is sent yet; the transfer starts with the next curl_multi_perform().
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_.push_back(std::move(t));
  return req;
}

void Http::waitForActivity(int ms) {
  if (transfers_.empty()) return;
  int n = 0;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, &n);
}

bool Http::settle(double maxSeconds) {
  auto* multi = static_cast<CURLM*>(multi_);
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, maxSeconds));
  for (;;) {
    int running = 0;
    // Performed before the clock is checked, so even 0 seconds gives one pass. Completion messages
    // stay queued in the multi handle for onUpdate() to read.
    curl_multi_perform(multi, &running);
    if (running == 0) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    int n = 0;
    // Sleeps at most 10 ms at a time, which keeps the deadline check frequent.
    curl_multi_poll(multi, nullptr, 0, 10, &n);
  }
}

// ---- ending ----
void Http::release(Transfer& t) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
}

// Ends a transfer without queueing it in finished_, which is why onDone is not called. The caller
// must sweep transfers_ afterwards.
void Http::drop(Transfer& t, const char* why) {
  HttpRequest& r = *t.req;
  r.done_ = true;
  r.error_ = why;
  r.body_.clear();
  r.texture_.reset();
  release(t);
}

void Http::finish(Transfer& t, int code) {
  HttpRequest& r = *t.req;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status_ = status;
  // Tested before the general error branch, which would otherwise report an oversize reply as a
  // write error.
  if (r.oversize_ || code == CURLE_FILESIZE_EXCEEDED) {
    r.error_ = "reply larger than " + std::to_string(r.limit_) + " bytes";
    r.body_.clear();
  } else if (code != CURLE_OK) {
    r.error_ = t.errbuf[0] ? t.errbuf : curl_easy_strerror(static_cast<CURLcode>(code));
    r.body_.clear();
  } else if (status >= 400) {
    // The body is kept, so callers can read the server's explanation.
    r.error_ = "HTTP " + std::to_string(status);
  } else if (r.kind_ == HttpRequest::Kind::Texture) {
    std::string why;
    r.texture_ = Texture2D::decode(r.body_.data(), r.body_.size(), &why);
    if (!r.texture_) r.error_ = "cannot decode picture: " + why;
  }
  r.done_ = true;
  release(t);
  // The shared pointer carries the request past the erasure of its Transfer.
  finished_.push_back(t.req);
}

void Http::onUpdate() {
  // Drops come before the pumping, so no reply is decoded for an owner that is gone.
  for (auto& t : transfers_) {
    if (t->ownerLife && !t->ownerLife->alive) drop(*t, "request dropped: its owner is gone");
    else if (t->req->abortRequested_) drop(*t, "aborted");
  }
  std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
  if (!transfers_.empty() && replyWaitSeconds > 0 && !settle(replyWaitSeconds)) {
    Log::error("HTTP: replies still missing after " + std::to_string(replyWaitSeconds) +
               " s; frames no longer wait for them");
    replyWaitSeconds = 0;
  }
  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
      // The result is passed by value because finish() removes the easy handle, after which the
      // message is no longer valid.
      if (t) finish(*t, m->data.result);
    }
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
  }
  if (finished_.empty()) return;
  // Taken out first, so a handler may call send(), which can add to finished_, without disturbing
  // this loop. Such additions wait for the next update.
  auto done = std::move(finished_);
  finished_.clear();
  for (auto& r : done) {
    if (!r->onDone) continue;
    // Moving the handler out makes it run once and breaks the reference cycle when it captures its
    // own request.
    auto cb = std::move(r->onDone);
    r->onDone = nullptr;
    try {
      cb(*r);
    } catch (const std::exception& e) {
      Log::error(std::string("HTTP reply handler for ") + r->url() + " failed: " + e.what());
    }
  }
}

void Http::onSceneUnloaded(Scene& scene) {
  for (auto& t : transfers_)
    if (!t->ownerLife && t->scene == &scene) drop(*t, "request dropped: its scene was unloaded");
  std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
}

}  // namespace eng
