#include "game/core/settings.h"

#include <array>

#include "engine/services/prefs/prefs.h"
#include "game/core/checked_prefs.h"
#include "game/core/prefs_keys.h"

namespace {

struct SettingKey {
  std::string_view key;
  int hi;
  int fallback;
};
// By StoredSetting. The fallbacks are the defaults a first start writes (normal bots,
// vibration off) and sound on, as an absent switch reads.
constexpr std::array<SettingKey, 3> kSettings = {{
    {key::currentSelectedBots_Status, static_cast<int>(BotDifficulty::Hard), static_cast<int>(BotDifficulty::Normal)},
    {key::currentSelectedHaptic_Status, kSettingOff, kSettingOff},
    {key::effectToggleStatus, kSettingOff, kSettingOn},
}};

}  // namespace

int readSetting(StoredSetting s, std::string_view who) {
  const SettingKey& k = kSettings[static_cast<size_t>(s)];
  eng::PrefsStore& store = eng::Prefs::store();
  const int value = readCheckedInt(store, k.key, 0, k.hi, 0, k.fallback, who);
  if (store.hasKey(k.key) && (store.kindOf(k.key) != eng::PrefsStore::Kind::Int || store.getInt(k.key) != value))
    store.setInt(k.key, value);
  return value;
}

void repairSwitches(std::string_view who) {
  for (StoredSetting s : {StoredSetting::Haptics, StoredSetting::SoundEffects}) readSetting(s, who);
}
