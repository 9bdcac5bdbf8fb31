// HTTP for the online mode: GET of a URL exactly as given, url-encoded form POST, and
// picture downloads decoded to a texture, on libcurl's multi interface polled once a
// frame. Results come as an error value, never an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/media/texture.h"

namespace eng {

class Component;
class Http;

// ---- a form for POST ----
class HttpForm {
 public:
  void AddField(std::string key, std::string value) { fields_.emplace_back(std::move(key), std::move(value)); }
  // "k=v&k2=v2", each key and value percent-encoded.
  std::string encoded() const;
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// ---- limits ----
// How long a request may take. A server that accepts and never answers, stalls, or drips
// its reply ends as an error instead of staying pending. 0 turns a limit off.
struct HttpLimits {
  double timeoutSeconds = 60;          // the whole request, connecting included
  double connectTimeoutSeconds = 15;
  long lowSpeedBytesPerSecond = 100;   // slower than this ...
  long lowSpeedSeconds = 10;           // ... for this long ends the request
};

// ---- one request ----
class HttpRequest {
 public:
  enum class Kind { Text, Texture };

  const std::string& url() const { return url_; }
  Kind kind() const { return kind_; }
  bool isDone() const { return done_; }
  // Empty while pending and on success; else the transport error (a time-out too),
  // "HTTP <status>", an oversize reply, a picture that is refused or cannot be decoded, or
  // the reason the result was dropped.
  const std::string& error() const { return error_; }
  bool succeeded() const { return done_ && error_.empty(); }
  long responseCode() const { return status_; }
  // The reply body (also for HTTP errors; empty for transport errors and drops).
  const std::string& text() const { return body_; }
  // Picture downloads: the decoded texture, null unless succeeded.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  // Stops the transfer; it ends as an error "aborted".
  void Abort();

  // Runs once on the main thread, on a later frame, when the request ends (not when it
  // was aborted or dropped).
  std::function<void(HttpRequest&)> onDone;

 private:
  friend class Http;
  std::string url_;
  Kind kind_ = Kind::Text;
  bool done_ = false;
  bool abortRequested_ = false;
  std::string error_;
  long status_ = 0;
  std::string body_;
  std::shared_ptr<Texture2D> texture_;
  size_t limit_ = 0;
  bool oversize_ = false;
};

// ---- the client (one per engine) ----
class Http final : public EngineModule {
 public:
  static constexpr size_t kMaxTextBytes = 1u << 20;   // 1 MiB
  static constexpr size_t kMaxImageBytes = 8u << 20;  // 8 MiB

  explicit Http(Engine& engine);
  ~Http() override;

  // A request belongs to `owner` when one is given (its result is dropped when the owner
  // goes; pass it from objects kept across scene loads), else to the active scene (its
  // result is dropped when that scene unloads). Only http and https addresses are fetched;
  // anything else ends at once with an error. Without `limits` the service's own apply.
  // A picture is checked before it is decoded: only PNG or JPEG of at most
  // Texture2D::kMaxDecodeSide pixels a side.
  static std::shared_ptr<HttpRequest> Get(std::string url, const Component* owner = nullptr,
                                          std::optional<HttpLimits> limits = std::nullopt);
  static std::shared_ptr<HttpRequest> Post(std::string url, const HttpForm& form, const Component* owner = nullptr,
                                           std::optional<HttpLimits> limits = std::nullopt);
  static std::shared_ptr<HttpRequest> GetTexture(std::string url, const Component* owner = nullptr,
                                                 std::optional<HttpLimits> limits = std::nullopt);

  std::shared_ptr<HttpRequest> send(HttpRequest::Kind kind, std::string url, const std::string* postBody,
                                    const Component* owner, std::optional<HttpLimits> limits = std::nullopt);
  int inFlight() const { return static_cast<int>(transfers_.size()); }
  // Blocks up to `ms` for network activity (headless loops and tests between frames).
  void waitForActivity(int ms);
  // Drives the transfers under way until each has ended or `maxSeconds` of real time pass;
  // their results still land on the next frame. True when none is left running.
  bool settle(double maxSeconds);

  // For requests made without limits of their own.
  HttpLimits limits;
  // Headless runs against a local server: above 0, every frame first settles for up to this
  // many real seconds, so a reply lands on the frame after its request however slow the
  // machine. A server that overruns it is logged and turns the wait off.
  double replyWaitSeconds = 0;

  void onUpdate() override;
  void onSceneUnloaded(Scene& scene) override;

 private:
  struct Transfer;
  void finish(Transfer& t, int curlCode);
  void drop(Transfer& t, const char* why);
  void release(Transfer& t);

  Engine& engine_;
  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::shared_ptr<HttpRequest>> finished_;
};

}  // namespace eng
