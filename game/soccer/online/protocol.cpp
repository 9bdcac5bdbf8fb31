/*
 * Builds the addresses sent to the game server and masks the token in text meant for the log.
 * actionUrl looks the action up in the table, checks the number of values and passes each through
 * encodedValue. pairValue joins two parts with a comma and encodedValue splits at the first one,
 * so both must keep the same separator. No state is held here, and a refused request comes back as
 * an empty string.
 */
#include "game/soccer/online/protocol.h"

#include "engine/core/engine.h"
#include "engine/services/hash.h"

namespace game::soccer {

const ServerAction* findServerAction(std::string_view name) {
  for (const ServerAction& a : kServerActions)
    if (a.name == name) return &a;
  return nullptr;
}

bool isPairParam(std::string_view key) { return key == "user_ids" || key == "baskets"; }

std::string pairValue(std::string_view first, std::string_view second) {
  std::string out(first);
  out += ',';
  out += second;
  return out;
}

namespace {
std::string encodedValue(std::string_view key, std::string_view value) {
  if (!isPairParam(key)) return eng::percentEncode(value);
  size_t comma = value.find(',');
  if (comma == std::string_view::npos) return eng::percentEncode(value);
  // The joining comma stays literal while later ones are encoded: "a,b,c" becomes "a,b%2Cc".
  return eng::percentEncode(value.substr(0, comma)) + "," + eng::percentEncode(value.substr(comma + 1));
}
}  // namespace

std::string actionUrl(std::string_view base, std::string_view action, std::initializer_list<std::string_view> values,
                      std::string_view hash) {
  const ServerAction* a = findServerAction(action);
  // paramCount includes "hash", which has its own argument: gameData counts 4 and takes three
  // values.
  if (!a || static_cast<int>(values.size()) != a->paramCount - 1) return {};
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  std::string url(base);
  url += kImportPath;
  url += action;
  size_t i = 0;
  for (std::string_view v : values) {
    std::string_view key = a->params[i++];
    url += '&';
    url += key;
    url += '=';
    url += encodedValue(key, v);
  }
  url += "&hash=";
  url += eng::percentEncode(hash);
  return url;
}

std::string serverUrl(std::string_view path) {
  eng::Engine* e = eng::Engine::currentOrNull();
  std::string_view base = e ? std::string_view(e->config().server) : std::string_view();
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  if (base.empty()) return {};
  return std::string(base) + std::string(path);
}

std::string ComputeHash(std::string_view identity) { return eng::md5Hex(identity); }

std::string redactToken(std::string_view text) {
  static constexpr std::string_view kKey = "hash=";
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (true) {
    size_t k = text.find(kKey, at);
    if (k == std::string_view::npos) break;
    size_t valueStart = k + kKey.size();
    // The value ends at the next separator, space or quote, so "hash=ab12&page=1" becomes
    // "hash=***&page=1"; an empty value gets no stars.
    size_t valueEnd = text.find_first_of("&# \t\r\n\"'", valueStart);
    if (valueEnd == std::string_view::npos) valueEnd = text.size();
    out.append(text.substr(at, valueStart - at));
    if (valueEnd > valueStart) out += "***";
    at = valueEnd;
  }
  out.append(text.substr(at));
  return out;
}

// An id passes when encoding leaves it unchanged, so "a b" is refused.
bool isUsableId(std::string_view id) { return !id.empty() && eng::percentEncode(id) == id; }

}  // namespace game::soccer
