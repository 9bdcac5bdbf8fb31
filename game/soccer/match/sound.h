// The soccer scene's sound effects (player and referee sounds, ball sounds) and the two
// sides' crowds bobbing in the stands.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/eng.h"
#include "engine/media/audio.h"

namespace game::soccer {

class MainScript;

// On "effectSource": player, referee, menu and reward sounds.
class effectController : public eng::Behaviour {
  ENG_COMPONENT(effectController)

  std::shared_ptr<eng::AudioClip> Click, Jump, potayaCarpma, bigwin, cspend, kafaPunch, hakemDudukKisa,
      hakemDudukMacSonu, multiClick, popInst, popTake, jumpDownSound, swooshBacak1;
  std::vector<std::shared_ptr<eng::AudioClip>> punchs;
  bool isAvailableJump = true;

  static void registerMethods(eng::MethodTable& m);

  void PlayClick();
  void playJumpUp();
  void PlayJump();
  void playJumpDown();
  void playPunch();
  void PlaykafaPunch();
  void PlayhakemDudukKisa();
  void PlaymacSonu();
  void playPopInst();
  void playPopTake();
  void bigwingold();
  void unlockedform();
  void coin_spending();
  void playMultiClick();
  void PotayaCarpma();
  eng::Routine fixerJump();

 private:
  void play(const std::shared_ptr<eng::AudioClip>& clip, int times = 1);
};

// On the object tagged "effectSourceBall": the ball's sounds.
class effectControllerBall : public eng::Behaviour {
  ENG_COMPONENT(effectControllerBall)

  std::shared_ptr<eng::AudioClip> ballSek1, ballSek2, ballSek3, ballShootSound, macBitti, potayaCarpma, basket_,
      topDirek1, topYereCarma;
  bool isAvailableBall = true, isAvailableBall2 = true, isAvailableBall3 = true;
  eng::Ref<MainScript> m;

  static void registerMethods(eng::MethodTable& m);

  void BallKickSound();
  void PlayTopYereCarpma();
  void PlayTopDirek();
  void PlayBasket();
  void PlayBallHit();
  void MacBitti();
  void PotayaCarpma();
  eng::Routine fixerBallHit();
  eng::Routine fixerBallHit2();
  eng::Routine fixerBallHit3();

 private:
  void play(const std::shared_ptr<eng::AudioClip>& clip);
  // The kick and ground gates stay shut longer outside a match.
  double matchGateSeconds() const;
};

// On "PluginDeposu": each side's two crowd objects swing up and down.
class crowdControl : public eng::Behaviour {
  ENG_COMPONENT(crowdControl)

  eng::Ref<eng::GameObject> crowd1, crowd1_1, crowd2, crowd2_1;
  float blueCrowdSpeed = 0.6f, redCrowdSpeed = 0.6f;

  static void registerMethods(eng::MethodTable& m);

  void Start() override;
  eng::Routine startCrowds();
  eng::Routine crowdPlaying_Blue(float t);
  eng::Routine crowdPlaying_Red(float t);
};

}  // namespace game::soccer
