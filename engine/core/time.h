// Game time: scaled and unscaled clocks, the fixed step, the frame counter.
#pragma once

#include <cstdint>

namespace eng {

// ---- the clocks one engine keeps ----
struct TimeState {
  double time = 0;             // scaled seconds since start
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double fixedTime = 0;
  double realtime = 0;         // wall seconds since start (fixed loops: equals unscaledTime)
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int maxFixedStepsPerFrame = 8;
  uint64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
  int sleepTimeout = 0;        // screen sleep: -1 never sleep, else the system setting
};

// ---- game-facing access to the current engine's clocks ----
class Time {
 public:
  static float time();
  static float deltaTime();          // the fixed step inside FixedUpdate, as games expect
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float dt);
  static float timeScale();
  static void setTimeScale(float s);  // negative or non-finite values are refused
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static float fixedTime();
  static uint64_t frameCount();
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static int sleepTimeout();
  static void setSleepTimeout(int v);
  static constexpr int NeverSleep = -1;
};

}  // namespace eng
