// Copies every status the reachability verifier on the same object reports into
// "netStatus_", the one string the online mode asks before it goes online.
#pragma once

#include <string>

#include "engine/core/eng.h"
#include "engine/services/reachability.h"

namespace game::soccer {

class NetStatusReporter : public eng::Behaviour {
  ENG_COMPONENT(NetStatusReporter)
  // Starts before the verifier, so the verifier's first report is heard.
  static constexpr int executionOrder = -1;

  std::string netStatus;  // the name reported last

  static void registerMethods(eng::MethodTable& m);
  void Start() override;

  void netStatusChanged(eng::NetStatus status);
  bool isNetVerified() const;
  void forceReverification();

 private:
  eng::Ref<eng::Reachability> verifier_;
};

}  // namespace game::soccer
