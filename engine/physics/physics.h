// Everything of the physics module game code uses, in one include.
#pragma once

#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"
