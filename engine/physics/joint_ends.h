// The two ends of a joint, alike in 3D and 2D: the body on this object and a connected body.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/object.h"

namespace eng {

class PhysicsWorld;

namespace physics {

template <class Vec, class Body, class State>
class JointEnds : public Component {
 public:
  Vec anchor;                            // local to this object
  Vec connectedAnchor;                   // local to the connected object
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  Body* connectedBody() const { return connected_.get(); }

  // Engine bookkeeping.
  State* state_ = nullptr;
  bool reportedMissing_ = false;

 protected:
  JointEnds() = default;
  // Settings only: the copy joins the world on its own.
  JointEnds(const JointEnds& o)
      : Component(o),
        anchor(o.anchor),
        connectedAnchor(o.connectedAnchor),
        autoConfigureConnectedAnchor(o.autoConfigureConnectedAnchor),
        enableCollision(o.enableCollision),
        connected_(o.connected_) {}

  Ref<Body> connected_;
};

}  // namespace physics
}  // namespace eng
