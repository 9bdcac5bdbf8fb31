// Everything of engine/render in one include.
#pragma once

#include "engine/render/atlas.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_pass.h"
#include "engine/render/fonts.h"
#include "engine/render/gl_canvas.h"
#include "engine/render/gl_context.h"
#include "engine/render/input_bridge.h"
#include "engine/render/meshes.h"
#include "engine/render/render_module.h"
#include "engine/render/viewport.h"
#include "engine/render/window.h"
