// The computer players on "PluginDeposu": they press the same one-button kick handlers a
// person presses. The main set plays red offline (the computer's side online); the second
// set plays blue in a computer-against-computer match. `Player_AI2` is a one-set variant for
// blue that the match flow never starts.
#pragma once

#include <array>

#include "engine/core/eng.h"

namespace game::soccer {

class MainScript;

class Player_AI : public eng::Behaviour {
  ENG_COMPONENT(Player_AI)

  bool cpuFlag = false;
  bool canKick = false, canKick2 = false, startWaitFlag = true;
  bool canKick_ = false, canKick2_ = false, startWaitFlag_ = true;
  bool canJumpNow_ExternalFactor = true;
  eng::Ref<eng::Transform> ballPoint;
  eng::Ref<eng::GameObject> p1, p2, p3, p4;
  eng::Ref<MainScript> m;

  static void registerMethods(eng::MethodTable& t);

  void Start() override;
  void Update() override;

  virtual void resetVariables();
  void defence_FirstRedAttack();
  void defence_FirstRedAttack_();

  eng::Routine startDelay(float t);
  eng::Routine startDelay_(float t);
  eng::Routine kickFunc();
  eng::Routine kickFunc_();
  eng::Routine canKick2Changer();
  eng::Routine canKick2Changer_();
  eng::Routine firstkickFunc();
  eng::Routine firstkickFunc_();
  eng::Routine AI_TurnNormalMode();
  eng::Routine AI_TurnNormalMode_();
  eng::Routine defence_FirstRedAttackNum();
  eng::Routine defence_FirstRedAttackNum_();

  // The team a set presses now (0 red, 1 blue), or -1 for no press.
  virtual int sideOf(int set) const;

 protected:
  // What the variant changes: its ball, how many sets it runs, when a kick cycle may hold.
  virtual const char* ballName() const;
  virtual int setCount() const;
  virtual bool cycleMayHold() const;
  void pressSide(int set, bool hold);
  void press(int team, bool hold);

 protected:
  // The scripted kick-off presses, one awaited step at a time.
  struct PatternStep;
  struct PatternAwait;
  static const PatternStep KickOffPattern[3];
  PatternAwait patternStep(int set, const PatternStep& s);

 private:
  // One set's flags, watched players and routine names.
  struct Set {
    bool Player_AI::*canKick;
    bool Player_AI::*canKick2;
    bool Player_AI::*startWaitFlag;
    eng::Ref<eng::GameObject> Player_AI::*watchA;
    eng::Ref<eng::GameObject> Player_AI::*watchB;
    const char* kickFunc;
    const char* canKick2Changer;
    const char* firstkickFunc;
    const char* turnNormal;
    const char* defenceNum;
    const char* startDelay;
    const char* defenceLog;
  };
  static const std::array<Set, 2> Sets;

  void frameFor(int set);
  bool inPlay(int set) const;
  eng::Routine kickCycle(int set);
  eng::Routine rearm(int set);
  eng::Routine firstKick(int set);
  eng::Routine turnNormal(int set);
  eng::Routine handOver(int set);
};

// One set that plays blue, watching its own team and the object "Top" as its ball.
class Player_AI2 : public Player_AI {
  ENG_COMPONENT(Player_AI2)

  static void registerMethods(eng::MethodTable& t);

  void Start() override;
  void resetVariables() override;
  int sideOf(int set) const override;
  eng::Routine startDelay2(float t);

 protected:
  const char* ballName() const override { return "Top"; }
  int setCount() const override { return 1; }
  bool cycleMayHold() const override;
};

}  // namespace game::soccer
