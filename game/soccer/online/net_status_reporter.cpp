/*
 * Writes the name of each network status the verifier reports into the preferences, where the
 * online mode reads it. Start clears the stored value before it subscribes; without a verifier
 * that value stays empty and isNetVerified stays false.
 */
#include "game/soccer/online/net_status_reporter.h"

#include "game/core/prefs_keys.h"

namespace game::soccer {

void NetStatusReporter::registerMethods(eng::MethodTable& m) {
  m.method("forceReverification", &NetStatusReporter::forceReverification);
}

// A status left from an earlier run never counts.
void NetStatusReporter::Start() {
  eng::Prefs::SetString(key::netStatus_, "");
  verifier_ = GetComponent<eng::Reachability>();
  if (!verifier_) {
    eng::Log::warning(eng::describe(*this) + ": no reachability verifier on this object; the game stays offline");
    return;
  }
  verifier_->onStatus.add([this](eng::NetStatus s) { netStatusChanged(s); }, this);
}

void NetStatusReporter::netStatusChanged(eng::NetStatus status) {
  netStatus = eng::netStatusName(status);
  eng::Prefs::SetString(key::netStatus_, netStatus);
}

// Asks the verifier directly, not the stored string.
bool NetStatusReporter::isNetVerified() const { return verifier_ && verifier_->isVerified(); }

void NetStatusReporter::forceReverification() {
  if (verifier_) verifier_->forceReverification();
}

}  // namespace game::soccer
