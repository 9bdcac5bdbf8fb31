/*
 * Turns what a behaviour asks for into requests to the current engine, which runs the routines,
 * the delayed calls and the guarded callbacks. Calls by name look in the class's method table
 * first, then run a plain method at once or start a routine. The enabled flag is the state changed
 * here directly.
 */
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"

namespace eng {

// ---- enabling ----

void Behaviour::setEnabled(bool on) {
  // Setting the same value again stops here, so it tells the engine nothing.
  if (enabled_ == on) return;
  enabled_ = on;
  // While the behaviour is on no object only the flag changes; the engine reads it when it brings
  // the component up.
  if (attached()) Engine::current().onEnabledChanged(*this, on);
}
bool Behaviour::isActiveAndEnabled() const { return enabled_ && attached() && gameObject().activeInHierarchy(); }

void Behaviour::engineAwake() { Engine::current().guarded(this, "Awake", [this] { Awake(); }); }
void Behaviour::engineEnable() { Engine::current().guarded(this, "OnEnable", [this] { OnEnable(); }); }
void Behaviour::engineDisable() { Engine::current().guarded(this, "OnDisable", [this] { OnDisable(); }); }
void Behaviour::engineDestroy() {
  // A behaviour that never reached Awake gets no OnDestroy either.
  if (awoken_) Engine::current().guarded(this, "OnDestroy", [this] { OnDestroy(); });
}

// ---- routines ----

Coroutine Behaviour::StartCoroutine(Routine r) { return Engine::current().startRoutine(*this, std::move(r), nullptr); }
Coroutine Behaviour::StartCoroutine(Routine r, const char* name) {
  Engine& e = Engine::current();
  return e.startRoutine(*this, std::move(r), name ? e.intern(name) : nullptr);
}
Coroutine Behaviour::StartCoroutine(std::string_view name, Arg arg) {
  Engine& e = Engine::current();
  const MethodTable* t = methodTable();
  const MethodEntry* m = t ? t->find(name) : nullptr;
  // A plain method found under this name is refused too, because only routine entries can be
  // started.
  if (!m || !m->isRoutine) {
    Log::debug(describe(*this) + " has no routine '" + std::string(name) + "'");
    return {};
  }
  Routine r;
  e.guarded(this, m->name.c_str(), [&] { r = m->start(*this, arg); });
  // If the guarded call left no valid routine, the caller gets an empty handle.
  if (!r.valid()) return {};
  return e.startRoutine(*this, std::move(r), e.intern(name));
}
void Behaviour::StopCoroutine(std::string_view name) {
  // An empty name is how StopAllCoroutines asks for every routine, so it must not get through from
  // here.
  if (!name.empty()) Engine::current().stopRoutines(*this, name);
}
void Behaviour::StopCoroutine(Coroutine h) {
  if (h.valid()) Engine::current().stopRoutine(h.id);
}
void Behaviour::StopAllCoroutines() { Engine::current().stopRoutines(*this, {}); }

// ---- calls by name ----

bool Behaviour::CallByName(std::string_view name, const Arg& arg) {
  const MethodTable* t = methodTable();
  const MethodEntry* m = t ? t->find(name) : nullptr;
  if (!m) {
    Log::debug(describe(*this) + " has no method '" + std::string(name) + "'");
    return false;
  }
  if (m->isRoutine) {
    StartCoroutine(name, arg);
  } else {
    Engine::current().guarded(this, m->name.c_str(), [&] { m->call(*this, arg); });
  }
  // True means the name was found; the handle of a started routine is not looked at.
  return true;
}
void Behaviour::SendMessage(std::string_view name, Arg arg) { gameObject().SendMessage(name, arg); }
void Behaviour::Invoke(std::string_view name, float delay) { Engine::current().invoke(*this, name, delay, 0); }
void Behaviour::InvokeRepeating(std::string_view name, float delay, float repeat) {
  // A repeat of zero or less becomes 0, the value Invoke passes for a single call.
  Engine::current().invoke(*this, name, delay, repeat > 0 ? repeat : 0);
}
void Behaviour::CancelInvoke() { Engine::current().cancelInvoke(*this, {}); }
void Behaviour::CancelInvoke(std::string_view name) {
  if (!name.empty()) Engine::current().cancelInvoke(*this, name);
}
bool Behaviour::IsInvoking(std::string_view name) const { return Engine::current().isInvoking(*this, name); }

}  // namespace eng
