#pragma once
// An event of a UI control or a media player (a button's click, a toggle's change, a
// player's stop): a Signal, with its rules for listeners that leave, join or throw.

#include "engine/core/signal.h"
#include "engine/scene/game_object.h"

namespace engine {

template <typename... Args>
using UiEvent = Signal<Args...>;

}  // namespace engine
