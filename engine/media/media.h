// Everything of engine/media in one include.
#pragma once

#include "engine/media/animator.h"
#include "engine/media/assets.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/material.h"
#include "engine/media/media_module.h"
#include "engine/media/particles.h"
#include "engine/media/renderers.h"
#include "engine/media/texture.h"
