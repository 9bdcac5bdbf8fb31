// The game server's request form, shared by the client and the loopback server: the action
// table, request addresses with percent-encoded values, the request token, and the
// redaction of the token in text that goes to the log.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game::soccer {

// ---- paths on the game server ----
inline constexpr std::string_view kImportPath = "/games/Murrowfield/import/";
inline constexpr std::string_view kPromotionPath = "/games/Murrowfield/export/oyun_reklam";

// ---- the action table: parameters in URL order, "hash" always last ----
struct ServerAction {
  std::string_view name;
  std::array<std::string_view, 4> params;
  int paramCount;
};
inline constexpr std::array<ServerAction, 11> kServerActions = {{
    {"openGame", {"phone_id", "hash"}, 2},
    {"saveName", {"username", "hash"}, 2},
    {"getBoard", {"user_id", "page", "hash"}, 3},
    {"getMyInfo", {"user_id", "phone_id", "hash"}, 3},
    {"penalty", {"user_id", "phone_id", "hash"}, 3},
    {"getSeasonInfo", {"user_id", "phone_id", "hash"}, 3},
    {"getOnlineCount", {"room_id", "phone_id", "hash"}, 3},
    {"getUsers2", {"user_id", "score_limit", "hash"}, 3},
    {"getUsers", {"hash"}, 1},
    {"startGame", {"user_id", "other_user", "phone_id", "hash"}, 4},
    {"gameData", {"user_ids", "baskets", "phone_id", "hash"}, 4},
}};
const ServerAction* findServerAction(std::string_view name);
// "user_ids" and "baskets" carry two parts joined by a literal ",", each encoded alone.
bool isPairParam(std::string_view key);

// ---- request addresses ----
// base (trailing "/" dropped) + import path + action + "&key=value" for each parameter but
// "hash" (values in table order), then "&hash=" + hash. Empty for an unknown action or a
// wrong number of values.
std::string actionUrl(std::string_view base, std::string_view action, std::initializer_list<std::string_view> values,
                      std::string_view hash);
std::string pairValue(std::string_view first, std::string_view second);

// The configured server (--server, trailing "/" dropped) followed by path; "" without one.
std::string serverUrl(std::string_view path);

// ---- the token ----
// MD5 of the identity text, 32 lowercase hexadecimal characters.
std::string ComputeHash(std::string_view identity);
// The text with the value of every "hash=" replaced, so a logged address keeps no token.
std::string redactToken(std::string_view text);

// ---- ids ----
// Ids the server gives and the client sends back: non-empty, of unreserved characters only.
bool isUsableId(std::string_view id);

}  // namespace game::soccer
