// The progression pieces of the menu scene: the daily and timed reward windows with their
// hooks and the video buttons of the gold and reward panels.
#pragma once

#include "assets/scenes/kit/menu_scene.h"

namespace assets::progression {

// Day rewards in gold, a week long (the calendar starts again after the last day).
inline constexpr int kDailyGold[] = {50, 75, 100, 150, 200, 300, 500};
// The timed countdown and the rewards the player picks from when it has run out.
inline constexpr int kTimedCountdownSeconds = 30 * 60;
inline constexpr int kTimedGold[] = {25, 50, 100};
// The placement every rewarded-video button asks for.
inline constexpr const char* kRewardedPlacement = "rewardedVideo";
// The reward windows draw above the menu's panels (20) and below the flying coins (35).
inline constexpr int kRewardWindowDepth = 21;

// Needs the menu's panels, tiles and top bar (it hangs its buttons on them).
void buildMenuRewards(menu::MenuScene& m);

}  // namespace assets::progression
