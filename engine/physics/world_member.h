// How a physics component takes part in the running world, written once for all of them:
// it joins while enabled and active, leaves when not, and lets go of its world data when
// destroyed.
#pragma once

namespace eng {

class PhysicsWorld;

namespace physics {

// Self is the component the world knows (Collider, Rigidbody, ...); Base is what it derives from.
template <class Self, class Base>
class WorldMember : public Base {
 public:
  // Engine bookkeeping: the world joined; null while out of every world.
  PhysicsWorld* world_ = nullptr;

 protected:
  WorldMember() = default;
  WorldMember(const WorldMember& o) : Base(o) {}  // a copy joins on its own

  void engineEnable() override;
  void engineDisable() override;
  void engineDestroy() override;
  // Self's destructor calls this, for a component freed without the engine's destroy.
  void releaseFromWorld();
};

}  // namespace physics
}  // namespace eng
