#pragma once
// Components that hold a place in a scene and do nothing.

#include "engine/scene/scene.h"

namespace shell {

class FadeInOut : public engine::Component {};
class FrameCounter : public engine::Component {};

}  // namespace shell
