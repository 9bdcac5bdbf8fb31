/*
 * Fetches a small page and compares its text with the expected one, so a reply with other content
 * counts as Mismatch and not as verified. verify() starts the request, onReply() turns its outcome
 * into a status for the subscribers, and retryLater() leads back to verify() after an Error or
 * Mismatch. pending_ is the single request under way, aborted when a new check starts or the
 * component is disabled.
 */
#include "engine/services/reachability.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/http.h"

namespace eng {

namespace {
// Indexed by the value of NetStatus, so the order must follow that enum.
constexpr const char* kNames[] = {"Offline", "PendingVerification", "Error", "Mismatch", "NetVerified"};

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace

const char* netStatusName(NetStatus s) { return kNames[static_cast<int>(s)]; }

// A copy has its own subscribers and no check under way.
Reachability::Reachability(const Reachability& o)
    : Behaviour(o),
      testUrl(o.testUrl),
      expectedContent(o.expectedContent),
      retryAfterErrorSeconds(o.retryAfterErrorSeconds),
      retryAfterMismatchSeconds(o.retryAfterMismatchSeconds) {}

void Reachability::report(NetStatus s) {
  status_ = s;
  onStatus.raise("reachability status", s);
}

void Reachability::setStatus(NetStatus s) {
  if (s == NetStatus::PendingVerification) {
    verify();
    return;
  }
  report(s);
}

std::string Reachability::pageUrl() const {
  if (!testUrl.empty()) return testUrl;
  Engine* e = Engine::currentOrNull();
  if (!e || e->config().server.empty()) return {};
  std::string base = e->config().server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/netcheck.txt";
}

void Reachability::Start() { verify(); }

void Reachability::OnDisable() {
  if (pending_) pending_->Abort();
  pending_.reset();
}

void Reachability::verify() {
  if (attached() && isActiveAndEnabled()) StopAllCoroutines();  // a pending retry is replaced
  if (pending_) pending_->Abort();
  pending_.reset();
  report(NetStatus::PendingVerification);
  std::string url = pageUrl();
  if (url.empty()) {
    // No retry follows, as only onReply() schedules one.
    report(NetStatus::Offline);
    return;
  }
  pending_ = Http::Get(url, this);
  pending_->onDone = [this](HttpRequest& r) { onReply(r); };
}

// The request belongs to this component, so its reply never outlives it.
void Reachability::onReply(HttpRequest& r) {
  // Cleared before report(), so a subscriber that asks for a new check does not abort this
  // finished request.
  pending_.reset();
  NetStatus s = !r.succeeded() ? NetStatus::Error
                : trimmed(r.text()) == trimmed(expectedContent) ? NetStatus::NetVerified
                                                                  : NetStatus::Mismatch;
  report(s);
  // NetVerified waits 0 and so ends the cycle; a setting of 0 or less turns that retry off too.
  float wait = s == NetStatus::Error ? retryAfterErrorSeconds : s == NetStatus::Mismatch ? retryAfterMismatchSeconds : 0;
  if (wait > 0 && isActiveAndEnabled()) StartCoroutine(retryLater(wait));
}

Routine Reachability::retryLater(float seconds) {
  co_await WaitRealtime(seconds);
  // A check begun during the wait already holds pending_, and verify() would abort it.
  if (!pending_) verify();
}

}  // namespace eng
