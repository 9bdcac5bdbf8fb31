/*
 * Runs coroutines and named delayed calls against the engine's clocks. A routine gets its first
 * segment inside startRoutine; a wait it enters is recorded by setWait in its promise state, and
 * resumeRoutines, called with a phase, resumes those that are due. Ended routines leave an empty
 * slot in routines_, and compactRoutines, which shifts the slots, must run outside any loop over
 * them. Delayed calls sit in invokes_ until runInvokes fires them and clears out the finished
 * ones.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

namespace detail {
void setWait(Routine::Handle h, WaitKind kind, double amount) { Engine::current().setWait(h, kind, amount); }
void setWaitUntil(Routine::Handle h, std::function<bool()> predicate) {
  auto& st = h.promise().state;
  Engine::current().setWait(h, WaitKind::Until, 0);
  // Must follow setWait, which clears the predicate.
  st.predicate = std::move(predicate);
}
}  // namespace detail

// ---- routines ----------------------------------------------------------------------------------------

Coroutine Engine::startRoutine(Behaviour& owner, Routine routine, const char* name) {
  // From here this function owns the handle, so it has to be either destroyed or stored in
  // routines_.
  Routine::Handle h = routine.release();
  if (!h) return {};
  if (!owner.attached() || !owner.gameObject().activeInHierarchy() || owner.destroyPending_) {
    Log::warning("a routine of " + describe(owner) + " cannot start: its object is inactive");
    h.destroy();
    return {};
  }
  auto& st = h.promise().state;
  st.owner = &owner;
  st.ownerLife = owner.life();
  st.name = name;
  st.id = nextRoutineId_++;
  // Copied out because st lives in the coroutine frame, which resumeOne frees if the routine ends
  // in its first segment.
  uint64_t id = st.id;
  routines_.push_back(h);
  resumeOne(routines_.size() - 1);
  return Coroutine{id};
}

void Engine::setWait(Routine::Handle h, WaitKind kind, double amount) {
  auto& st = h.promise().state;
  st.wait = kind;
  st.setFrame = time_.frameCount;
  st.predicate = nullptr;
  switch (kind) {
    // A wait of 0.5 set at time 4 ends at 4.5; a NaN or infinite amount counts as 0.
    case WaitKind::Seconds: st.until = time_.time + (std::isfinite(amount) ? amount : 0.0); break;
    case WaitKind::Realtime: st.until = time_.unscaledTime + (std::isfinite(amount) ? amount : 0.0); break;
    case WaitKind::FixedStep: st.until = static_cast<double>(fixedSerial_); break;
    default: st.until = 0; break;
  }
}

void Engine::resumeOne(size_t index) {
  Routine::Handle h = routines_[index];
  auto& st = h.promise().state;
  st.wait = WaitKind::None;
  // While this is set, stopSlot only flags the routine, and the check at the end frees it once it
  // has suspended.
  st.running = true;
  h.resume();
  st.running = false;
  if (st.error) {
    try {
      std::rethrow_exception(st.error);
    } catch (const std::exception& e) {
      logError(st.owner, st.name ? st.name : "routine", e.what());
    } catch (...) {
      logError(st.owner, st.name ? st.name : "routine", "unknown exception");
    }
    st.finished = true;
  }
  if (st.finished || st.stopped) stopSlot(index);
}

void Engine::resumeRoutines(WaitKind phase) {
  // Routines started during the pass have already had their first segment and are left for a later
  // pass.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine::Handle h = routines_[i];
    if (!h) continue;
    auto& st = h.promise().state;
    if (st.stopped || st.finished || st.running) continue;
    bool due = false;
    const bool earlier = st.setFrame < time_.frameCount;
    switch (st.wait) {
      case WaitKind::Seconds: due = phase == WaitKind::NextFrame && earlier && time_.time >= st.until; break;
      case WaitKind::Realtime: due = phase == WaitKind::NextFrame && earlier && time_.unscaledTime >= st.until; break;
      case WaitKind::NextFrame: due = phase == WaitKind::NextFrame && earlier; break;
      // Skips the earlier-frame test, so a wait set during this frame can end in the same frame.
      case WaitKind::EndOfFrame: due = phase == WaitKind::EndOfFrame; break;
      // Needs a newer step, not a newer frame: a wait set at serial 7 is due at 8, even when both
      // fall in one frame.
      case WaitKind::FixedStep: due = phase == WaitKind::FixedStep && st.until < static_cast<double>(fixedSerial_); break;
      case WaitKind::Until:
        if (phase == WaitKind::NextFrame && earlier) {
          // A predicate that throws is logged and leaves due false, so it is asked again in a
          // later frame.
          guarded(st.owner, "WaitUntil", [&] { due = !st.predicate || st.predicate(); });
        }
        break;
      case WaitKind::None: break;
    }
    if (due) resumeOne(i);
  }
}

// A running routine finishes its segment first; its frame goes when it suspends.
void Engine::stopSlot(size_t i) {
  Routine::Handle h = routines_[i];
  auto& st = h.promise().state;
  st.stopped = true;
  if (st.running) return;
  h.destroy();
  // The slot stays, empty, because a caller further up may be looping over routines_ by index.
  routines_[i] = {};
  routinesNeedCompact_ = true;
}

void Engine::stopRoutine(uint64_t id) {
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i] && routines_[i].promise().state.id == id) {
      stopSlot(i);
      return;
    }
}

void Engine::stopRoutines(const Behaviour& owner, std::string_view name) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    Routine::Handle h = routines_[i];
    if (!h) continue;
    auto& st = h.promise().state;
    if (st.owner != &owner) continue;
    if (!name.empty() && (!st.name || name != st.name)) continue;
    stopSlot(i);
  }
}

void Engine::compactRoutines() {
  routinesNeedCompact_ = false;
  std::erase(routines_, Routine::Handle{});
}

// ---- invokes ----------------------------------------------------------------------------------------

void Engine::invoke(Behaviour& b, std::string_view name, double delay, double repeat) {
  // The name is interned because the entry can outlive the caller's string_view.
  invokes_.push_back({&b, b.life(), intern(name), time_.time + std::max(0.0, delay), repeat});
}
void Engine::cancelInvoke(const Behaviour& b, std::string_view name) {
  for (auto& i : invokes_)
    if (i.owner == &b && (name.empty() || name == i.name)) i.cancelled = true;
}
bool Engine::isInvoking(const Behaviour& b, std::string_view name) const {
  for (auto& i : invokes_)
    if (!i.cancelled && i.owner == &b && i.life->alive && (name.empty() || name == i.name)) return true;
  return false;
}
void Engine::runInvokes() {
  const size_t n = invokes_.size();
  bool anyDone = false;
  for (size_t k = 0; k < n; ++k) {
    if (invokes_[k].cancelled || !invokes_[k].life->alive) { anyDone = true; continue; }
    if (time_.time + 1e-9 < invokes_[k].at) continue;
    Behaviour* b = invokes_[k].owner;
    const char* name = invokes_[k].name;
    // Rescheduled from the planned time, not from now: due at 1.0 with a repeat of 0.5 and run at
    // 1.2, it is next due at 1.5. One pass fires an entry at most once.
    if (invokes_[k].repeat > 0) invokes_[k].at += invokes_[k].repeat;
    else { invokes_[k].cancelled = true; anyDone = true; }
    // An inactive object misses the call; a single invocation is then spent, while a repeating one
    // goes on.
    if (b->attached() && b->gameObject().activeInHierarchy()) b->CallByName(name);
  }
  if (anyDone) std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled || !i.life->alive; });
}

}  // namespace eng
