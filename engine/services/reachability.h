// The network reachability verifier: confirms a working connection by fetching a known
// page and comparing its content, and reports every status it sets to its subscribers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/services/subscribers.h"

namespace eng {

class HttpRequest;

// ---- statuses, in this order ----
enum class NetStatus { Offline, PendingVerification, Error, Mismatch, NetVerified };
// "Offline", "PendingVerification", "Error", "Mismatch", "NetVerified".
const char* netStatusName(NetStatus s);

class Reachability : public Behaviour {
  ENG_COMPONENT(Reachability)

  Reachability() = default;
  Reachability(const Reachability& o);

  // ---- configuration ----
  // The page to fetch; empty: the engine's server address + "/netcheck.txt". With no
  // address at all the status is Offline.
  std::string testUrl;
  // What the page must hold (blanks around it ignored).
  std::string expectedContent = "ok";
  // Unscaled seconds before checking again after Error or Mismatch (0: only on request).
  float retryAfterErrorSeconds = 10;
  float retryAfterMismatchSeconds = 30;

  // ---- status ----
  NetStatus status() const { return status_; }
  bool isVerified() const { return status_ == NetStatus::NetVerified; }
  // Reports s; PendingVerification starts a new check.
  void setStatus(NetStatus s);
  void forceReverification() { setStatus(NetStatus::PendingVerification); }

  // ---- subscribers (called on the main thread at every report) ----
  Subscribers<NetStatus> onStatus;

  void Start() override;
  void OnDisable() override;

 private:
  void report(NetStatus s);
  void verify();
  void onReply(HttpRequest& r);
  Routine retryLater(float seconds);
  std::string pageUrl() const;

  NetStatus status_ = NetStatus::PendingVerification;
  std::shared_ptr<HttpRequest> pending_;
};

}  // namespace eng
