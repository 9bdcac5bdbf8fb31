/*
 * Answers game code's clock questions from the current engine's TimeState, looked up afresh on
 * each call, so nothing is cached here. The setters write to that same state, the fixed step and
 * time scale after a check.
 */
#include "engine/core/time.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

static TimeState& T() { return Engine::current().time(); }

// Returns the fixed clock during a fixed step, matching deltaTime(), so the same code can run in
// either loop.
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : static_cast<float>(T().deltaTime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::setFixedDeltaTime(float dt) {
  // Written as !(dt > 0) because NaN fails the comparison and is refused too. Zero is also
  // refused, while setTimeScale accepts it.
  if (!(dt > 0) || !std::isfinite(dt)) { Log::error("Time: refused fixed step " + std::to_string(dt)); return; }
  T().fixedDeltaTime = dt;
}
float Time::timeScale() { return T().timeScale; }
void Time::setTimeScale(float s) {
  if (!(s >= 0) || !std::isfinite(s)) { Log::error("Time: refused time scale " + std::to_string(s)); return; }
  T().timeScale = s;
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
uint64_t Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { T().targetFrameRate = fps; }
int Time::sleepTimeout() { return T().sleepTimeout; }
void Time::setSleepTimeout(int v) { T().sleepTimeout = v; }

}  // namespace eng
