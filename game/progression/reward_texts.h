// The texts of the daily and timed reward windows in the twelve languages they are written
// in; other languages keep the windows' own (English) texts.
#pragma once

#include <string_view>

#include "engine/services/device.h"

namespace game::progression {

struct RewardTexts {
  eng::SystemLanguage language;
  // ---- the daily window's labels ----
  std::string_view title, claimButton, congratulations, close, claimReady;
  // ---- messages ({0} in comeBack: the time left) ----
  std::string_view comeBack, gotPrefix, gotSuffix, watchVideo, rewardReady;
};

// The row of that language, or null for a language without one (the simplified and
// traditional Chinese values included: only the plain Chinese value has a row).
const RewardTexts* rewardTextsFor(eng::SystemLanguage language);

}  // namespace game::progression
