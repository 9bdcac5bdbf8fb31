// The one decoder of "key=value&key=value" text: a URL's query, a form body and the action
// table's parameters alike, "%XX" and "+" read the same way in each.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gameserver {

struct QueryParam {
  std::string key;
  std::string raw;    // the value as sent
  std::string value;  // decoded
};
using QueryParams = std::vector<QueryParam>;

// "%XX" becomes its byte and "+" a space; anything else stays as it is.
std::string decodeComponent(std::string_view raw);
// Each "&"-separated part in order (empty parts skipped); a part without "=" has the value "".
QueryParams parseQuery(std::string_view text);
const QueryParam* findParam(const QueryParams& params, std::string_view key);
// "a,b" of a two-part value as sent, each part decoded alone.
std::optional<std::pair<std::string, std::string>> splitPair(std::string_view raw);

}  // namespace gameserver
