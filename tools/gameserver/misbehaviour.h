// The switches that make replies fail on purpose, so the client's error paths can be tried:
// the settings they change, GET /control, and the spoiling of one reply.
#pragma once

#include <array>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/gameserver/game_server.h"
#include "tools/gameserver/query.h"

namespace gameserver {

// What /control may change while the server runs.
struct Settings {
  Misbehaviour misbehaviour;
  std::array<int, 3> onlineCounts{};
  std::string promoLink, promoImage;
};

class Switches {
 public:
  explicit Switches(const ServerOptions& options);

  // The misbehaviour this reply gets (a limited one counts down).
  Misbehaviour take(std::string_view action);
  Settings settings() const;
  void setMisbehaviour(const Misbehaviour& m);
  // GET /control: the switches as asked (JSON text), or an error naming the value refused
  // (then nothing changes).
  std::string control(const QueryParams& params, std::string& error);

 private:
  mutable std::mutex mu_;
  Settings s_;
};

// ---- spoiling a reply ----
// In a JSON reply's text every number but "status" becomes text that reads as no number;
// true when one did.
bool numbersToText(std::string& jsonText);

}  // namespace gameserver
