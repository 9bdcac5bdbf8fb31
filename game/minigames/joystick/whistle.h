// The soccer family's whistle and net sounds, which four pawn classes keep (RunAway, Chicken
// and Basketball through RespawnPawn, Soccer, Steal and the racing car): three clips and the
// three calls that play them, with effects on, at volumes 1, 1 and 2.5.
#pragma once

#include <memory>

#include "engine/core/eng.h"

namespace game::joystick {

template <class Base>
class WithWhistle : public Base {
 public:
  using Base::Base;

  std::shared_ptr<eng::AudioClip> scoreSoccerWistleSound, scoreSoccerWistleEndSound, scoreGoalNetSound;

  void scoreSoccerWistle() { this->playIfOn(scoreSoccerWistleSound, 1); }
  void scoreSoccerWistleEnd() { this->playIfOn(scoreSoccerWistleEndSound, 1); }
  void scoreGoalNet() { this->playIfOn(scoreGoalNetSound, 2.5f); }

  // Registers the three calls under their names; each class's registerMethods calls it.
  static void registerWhistle(eng::MethodTable& m) {
    m.method("scoreSoccerWistle", &WithWhistle::scoreSoccerWistle)
        .method("scoreSoccerWistleEnd", &WithWhistle::scoreSoccerWistleEnd)
        .method("scoreGoalNet", &WithWhistle::scoreGoalNet);
  }
};

}  // namespace game::joystick
