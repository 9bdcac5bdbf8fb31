/*
 * Holds the switches that make the server misbehave on request, and garbles JSON replies for one
 * of them. control() changes the settings from query parameters, take() hands each action the
 * misbehaviour that applies to it and counts it down, and one mutex keeps the two from mixing.
 * numbersToText() needs no lock, as it works only on the text it is given.
 */
#include "tools/gameserver/misbehaviour.h"

#include <nlohmann/json.hpp>

namespace gameserver {

using nlohmann::json;

Switches::Switches(const ServerOptions& o) {
  s_.misbehaviour = o.misbehaviour;
  s_.onlineCounts = o.onlineCounts;
  s_.promoLink = o.promoLink;
  s_.promoImage = o.promoImage;
}

Misbehaviour Switches::take(std::string_view action) {
  std::lock_guard<std::mutex> lock(mu_);
  Misbehaviour& m = s_.misbehaviour;
  // What is left when a misbehaviour does not apply or has run out: defaults, except that netDown
  // stays as set.
  auto calm = [&] {
    Misbehaviour c;
    c.netDown = m.netDown;
    return c;
  };
  if (!m.action.empty() && m.action != action) return calm();
  Misbehaviour taken = m;
  // With a count of 2, the first take leaves 1, and the second still misbehaves but calms the
  // stored state. A count of 0 never runs out. Calls for another action returned above and use up
  // nothing.
  if (m.any() && m.count > 0 && --m.count == 0) m = calm();
  return taken;
}

Settings Switches::settings() const {
  std::lock_guard<std::mutex> lock(mu_);
  return s_;
}

void Switches::setMisbehaviour(const Misbehaviour& m) {
  std::lock_guard<std::mutex> lock(mu_);
  s_.misbehaviour = m;
}

// GET /control?delay=35&status500=1&...&count=2, /control?reset=1
std::string Switches::control(const QueryParams& params, std::string& error) {
  std::lock_guard<std::mutex> lock(mu_);
  auto has = [&](std::string_view key) { return findParam(params, key) != nullptr; };
  auto value = [&](std::string_view key) {
    const QueryParam* p = findParam(params, key);
    return p ? p->value : std::string();
  };
  // All changes go to a copy, so a refused request leaves the settings untouched.
  Settings next = s_;
  // Handled first, so other parameters in the same request apply on top of the reset. The online
  // counts are kept.
  if (has("reset")) {
    next.misbehaviour = Misbehaviour{};
    next.promoLink.clear();
    next.promoImage.clear();
  }
  Misbehaviour& m = next.misbehaviour;
  // Every value is checked before any takes effect.
  auto refuse = [&](const char* name, const char* needs) {
    // Only the first bad value is reported.
    if (error.empty()) error = std::string(name) + " needs " + needs + ", not '" + value(name) + "'";
  };
  if (has("promo_link")) next.promoLink = value("promo_link");
  if (has("promo_image")) next.promoImage = value("promo_image");
  for (const MisbehaviourFlag& f : kMisbehaviourFlags) {
    if (!has(f.control)) continue;
    std::string v = value(f.control);
    if (v == "0" || v == "1") m.*f.field = v == "1";
    else refuse(f.control, "0 or 1");
  }
  if (has("delay")) {
    if (auto d = delayValue(value("delay"))) m.delaySeconds = *d;
    else refuse("delay", "seconds from 0 to 3600");
  }
  if (has("count")) {
    if (auto c = countValue(value("count"))) m.count = *c;
    else refuse("count", "a whole number");
  }
  if (has("action")) {
    std::string a = value("action");
    if (a.empty() || isActionName(a)) m.action = a;
    else refuse("action", "an action");
  }
  if (has("online")) {
    if (auto counts = onlineValue(value("online"))) next.onlineCounts = *counts;
    else refuse("online", "three counts like 37,12,5");
  }
  // error must be empty on entry, since any text in it counts as a refusal.
  if (!error.empty()) return json{{"error", error}}.dump();
  s_ = next;
  return json{{"delay", m.delaySeconds}, {"status500", m.status500}, {"empty", m.emptyBody},
          {"badjson", m.badJson},    {"shortlists", m.shortLists}, {"stringnumbers", m.stringNumbers},
          {"netdown", m.netDown},    {"count", m.count}, {"action", m.action},
          {"online", s_.onlineCounts}, {"promo_link", s_.promoLink}, {"promo_image", s_.promoImage}}
      .dump();
}

namespace {
// Replaces numbers at any depth, except one directly under a "status" key:
// {"status":0,"n":[3,"a"]} becomes {"status":0,"n":["n/a","a"]}.
bool numbersToText(json& j, bool isStatus) {
  bool changed = false;
  if (j.is_number()) {
    if (!isStatus) j = "n/a";
    changed = !isStatus;
  } else if (j.is_object()) {
    // The recursive call stands before the ||, or the first change would keep later members from
    // being visited.
    for (auto& [k, v] : j.items()) changed = numbersToText(v, k == "status") || changed;
  } else if (j.is_array()) {
    for (auto& v : j) changed = numbersToText(v, false) || changed;
  }
  return changed;
}
}  // namespace

bool numbersToText(std::string& jsonText) {
  json j = json::parse(jsonText, nullptr, false);
  // Text that does not parse, or has no number to replace, is left exactly as it was.
  if (j.is_discarded() || !numbersToText(j, false)) return false;
  jsonText = j.dump(-1, ' ', false, json::error_handler_t::replace);
  return true;
}

}  // namespace gameserver
