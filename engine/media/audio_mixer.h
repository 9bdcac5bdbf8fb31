// The desktop audio backend: voices mixed in software (volume, pitch, loops, overlapping
// one-shots; output clamped) into the SDL2_mixer device.
#pragma once

#include <memory>
#include <string>

#include "engine/media/audio.h"

namespace eng {

// Opens the audio device through SDL2_mixer; null with a reason when none opens.
std::unique_ptr<AudioBackend> openMixerBackend(std::string* error = nullptr);

}  // namespace eng
