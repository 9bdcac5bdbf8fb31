// The kick buttons on "ControlButtonsPanel": fifteen hold and release pairs that press the
// named players' kicks, pressed by the on-screen buttons, the computer and the menus alike;
// and the gate that lets only a visible control widget take touches and keys.
#pragma once

#include <array>
#include <vector>

#include "engine/core/eng.h"
#include "engine/ui/controls.h"

namespace game::soccer {

class MainScript;

class PlayerButtonControls : public eng::Behaviour {
  ENG_COMPONENT(PlayerButtonControls)

  eng::Ref<MainScript> m;

  static void registerMethods(eng::MethodTable& t);
  void Start() override;

  // The guards of the hold handlers.
  enum class Guard { CanGoal, Offline, OnePlayerOneButton };
  // One pair: its players in order and the guard of its hold.
  struct Pair {
    const char* hold;
    const char* release;
    const char* players[2];
    Guard guard;
  };
  static const Pair Pairs[15];

  void hold(int pair);
  void release(int pair);

#define SOCCER_KICK_PAIR(i, holdName, releaseName) \
  void holdName() { hold(i); }                     \
  void releaseName() { release(i); }
  SOCCER_KICK_PAIR(0, multiplayer_onebuttonBluemodeKickHold, multiplayer_onebuttonBluemodeKickRelease)
  SOCCER_KICK_PAIR(1, multiplayerBlue_twobuttonsmode1KickHold, multiplayerBlue_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(2, multiplayerBlue_twobuttonsmode2KickHold, multiplayerBlue_twobuttonsmode2KickRelease)
  SOCCER_KICK_PAIR(3, multiplayer_onebuttonRedmodeKickHold, multiplayer_onebuttonRedmodeKickRelease)
  SOCCER_KICK_PAIR(4, multiplayerRed_twobuttonsmode1KickHold, multiplayerRed_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(5, multiplayerRed_twobuttonsmode2KickHold, multiplayerRed_twobuttonsmode2KickRelease)
  SOCCER_KICK_PAIR(6, oneplayer_onebuttonmodeKickHold, oneplayer_onebuttonmodeKickRelease)
  SOCCER_KICK_PAIR(7, oneplayerRed_twobuttonsmode1KickHold, oneplayerRed_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(8, oneplayerRed_twobuttonsmode2KickHold, oneplayerRed_twobuttonsmode2KickRelease)
  SOCCER_KICK_PAIR(9, twoplayersBlue_onebuttonmodeKickHold, twoplayersBlue_onebuttonmodeKickRelease)
  SOCCER_KICK_PAIR(10, twoplayersRed_onebuttonmodeKickHold, twoplayersRed_onebuttonmodeKickRelease)
  SOCCER_KICK_PAIR(11, twoplayersBlue_twobuttonsmode1KickHold, twoplayersBlue_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(12, twoplayersBlue_twobuttonsmode2KickHold, twoplayersBlue_twobuttonsmode2KickRelease)
  SOCCER_KICK_PAIR(13, twoplayersRed_twobuttonsmode1KickHold, twoplayersRed_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(14, twoplayersRed_twobuttonsmode2KickHold, twoplayersRed_twobuttonsmode2KickRelease)
#undef SOCCER_KICK_PAIR

 private:
  bool holdAllowed(Guard g) const;
  std::array<const char*, 2> playersOf(int pair) const;
};

// On each control widget: its buttons work only while the widget shows.
class ControlWidgetGate : public eng::Behaviour {
  ENG_COMPONENT(ControlWidgetGate)
  static constexpr int executionOrder = 60;

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<eng::Ref<eng::UIButton>> buttons_;
  bool shown_ = true;
};

}  // namespace game::soccer
