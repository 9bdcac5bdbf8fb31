// What the 3D and 2D collision events hand to game code, written once for both.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/gameobject.h"

namespace eng::physics {

// "Other" is the party that is not the receiver. The world fills the fields in.
template <class Point, class Col, class Body, class Vec, int N>
class ContactReport {
 public:
  static constexpr int MaxContacts = N;

  // The other party's collider, which may sit on a child of its body.
  Col& collider() const { return *other_; }
  // The other party as game code names it: its body's object, else its collider's object.
  GameObject& gameObject() const { return *otherObject_; }
  Transform& transform() const { return otherObject_->transform(); }
  Body* rigidbody() const { return otherBody_; }
  // Velocity of this body relative to the other at the contact, after the solve.
  Vec relativeVelocity() const { return relativeVelocity_; }
  int contactCount() const { return count_; }
  // Out of range (an exit has no contacts) gives an empty point rather than a fault.
  const Point& GetContact(int i) const {
    static const Point none;
    return i >= 0 && i < count_ ? contacts_[static_cast<size_t>(i)] : none;
  }

  Col* other_ = nullptr;
  Body* otherBody_ = nullptr;
  GameObject* otherObject_ = nullptr;
  Vec relativeVelocity_;
  std::array<Point, N> contacts_{};
  int count_ = 0;
};

}  // namespace eng::physics
