// The action table's replies: one handler per row of the protocol's action table, found by
// the row's place in it, each run inside its request's one transaction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/soccer/online/protocol.h"
#include "tools/gameserver/game_server.h"
#include "tools/gameserver/misbehaviour.h"
#include "tools/gameserver/query.h"
#include "tools/gameserver/user_store.h"

namespace gameserver {

// ---- one request of the action table ----
struct ActionRequest {
  const game::soccer::ServerAction* action = nullptr;
  QueryParams params;  // in the table's order
  std::string address;
  double now = 0;  // seconds since the epoch
  bool shortLists = false;
  bool pruneDevices = false;  // openGame also removes device rows long unregistered
  const ServerOptions* options = nullptr;
  Settings settings;
  // What the handler did, for the limits and the reply's fate.
  bool identityAttempt = false;  // counts toward the address's attempts
  bool identityFailed = false;   // and toward the failures every address shares
  std::optional<int64_t> openedMatch;

  std::string value(std::string_view key) const {
    const QueryParam* p = findParam(params, key);
    return p ? p->value : std::string();
  }
  std::string raw(std::string_view key) const {
    const QueryParam* p = findParam(params, key);
    return p ? p->raw : std::string();
  }
  bool has(std::string_view key) const { return findParam(params, key) != nullptr; }
};

// The action named after the import path and its parameters in the table's order, or why not.
std::optional<ActionRequest> parseAction(std::string_view path, std::string& why);

// ---- the rows: one handler per row of the protocol's table ----
// True for the rows that write: they run on the one writer, the others on a reader.
bool writes(const game::soccer::ServerAction& action);
// The reply's JSON text: the token checked (the request may only name its own user and
// device), then the row's handler.
std::string runAction(UserStore& store, ActionRequest& r);

// {"status":0,"code":CODE}, and JSON text whose bad bytes are replaced, never refused.
std::string failureText(std::string_view code);

}  // namespace gameserver
