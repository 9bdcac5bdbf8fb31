// Everything of the engine core a behaviour needs, in one include.
#pragma once

#include "engine/core/call.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/services/prefs/prefs.h"
