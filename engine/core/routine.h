// Timed routines: C++20 coroutines that wait for scaled or real seconds, the next frame,
// the end of the frame, the next physics step, a condition, or a pending operation.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/call.h"

namespace eng {

class Behaviour;

// ---- what a suspended routine waits for ----------------------------------------------------
enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedStep, Until };

namespace detail {
struct RoutineState {
  WaitKind wait = WaitKind::None;
  double until = 0;                  // Seconds: scaled time; Realtime: unscaled time
  uint64_t setFrame = 0;             // frame in which the wait was set
  std::function<bool()> predicate;   // Until
  Behaviour* owner = nullptr;
  std::shared_ptr<void> ownerLife;
  const char* name = nullptr;        // interned; null when started without a name
  uint64_t id = 0;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  std::exception_ptr error;
  std::shared_ptr<const void> argument;  // the value a by-reference parameter refers to
};
}  // namespace detail

// ---- routine frames ------------------------------------------------------------------------------
namespace detail {
void* takeRoutineFrame(std::size_t n);
void giveRoutineFrame(void* p, std::size_t n) noexcept;
// Frames this thread has taken from the heap so far (reused ones are not counted).
long routineFramesFromHeap();
}  // namespace detail

// ---- the routine type -------------------------------------------------------------------------
class Routine {
 public:
  struct promise_type {
    detail::RoutineState state;
    // Frames come from per-size free lists, so routines that restart themselves by name in
    // a steady frame allocate nothing.
    static void* operator new(std::size_t n) { return detail::takeRoutineFrame(n); }
    static void operator delete(void* p, std::size_t n) noexcept { detail::giveRoutineFrame(p, n); }
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { state.finished = true; return {}; }
    void return_void() {}
    void unhandled_exception() { state.error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return bool(h_); }
  Handle release() { return std::exchange(h_, {}); }
  // Keeps v alive as long as the routine (its frame holds only a reference to it).
  void keep(std::shared_ptr<const void> v) { if (h_) h_.promise().state.argument = std::move(v); }

 private:
  void reset() { if (h_) h_.destroy(); h_ = {}; }
  Handle h_;
};

// A weak handle to a started routine, for StopCoroutine(handle).
struct Coroutine {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
};

// ---- awaitables ---------------------------------------------------------------------------------
namespace detail {
void setWait(Routine::Handle h, WaitKind kind, double amount);
void setWaitUntil(Routine::Handle h, std::function<bool()> predicate);
}  // namespace detail

// Scaled seconds of game time.
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::setWait(h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};
// Unscaled seconds: goes on at time scale 0.
struct WaitRealtime {
  double seconds;
  explicit WaitRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::setWait(h, WaitKind::Realtime, seconds); }
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::setWait(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::setWait(h, WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::setWait(h, WaitKind::FixedStep, 0); }
  void await_resume() const noexcept {}
};
// Checked once a frame, after Update.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) { detail::setWaitUntil(h, std::move(predicate)); }
  void await_resume() const noexcept {}
};
// Any pending operation with isDone() (scene loads, HTTP requests), held by shared_ptr.
template <class Op>
auto WaitDone(std::shared_ptr<Op> op) {
  return WaitUntil([op = std::move(op)] { return !op || op->isDone(); });
}

// ---- registering routines in a method table -----------------------------------------------------
template <class U>
MethodTable& MethodTable::routine(std::string name, Routine (U::*fn)()) {
  add({std::move(name), ParamKind::None, true, {},
       [fn](Behaviour& b, const Arg&) { return (static_cast<U&>(b).*fn)(); }});
  return *this;
}
template <class U, class P>
MethodTable& MethodTable::routine(std::string name, Routine (U::*fn)(P)) {
  using A = std::remove_cvref_t<P>;
  add({std::move(name), detail::ParamOf<A>::kind, true, {}, [fn](Behaviour& b, const Arg& a) {
         if constexpr (std::is_reference_v<P>) {
           // A temporary would be gone before the first segment runs.
           auto held = std::make_shared<A>(detail::convertArg<A>(a));
           Routine r = (static_cast<U&>(b).*fn)(*held);
           r.keep(std::move(held));
           return r;
         } else {
           return (static_cast<U&>(b).*fn)(detail::convertArg<A>(a));
         }
       }});
  return *this;
}

}  // namespace eng
