#pragma once
// Holders of the scene's canvases: the menu, in-game and shared canvases of the UI
// scene, the canvases of a 3D scene of which one is on at a time, and the shared
// canvas that is kept across scene loads.

#include <vector>

#include "engine/scene/scene.h"

namespace shell {

class CanvasManager : public engine::Component {
  public:
    engine::Ref<engine::GameObject> UI_Parent;
    engine::Ref<engine::GameObject> objCanvasMenu;
    engine::Ref<engine::GameObject> objCanvasIngameMenu;
    engine::Ref<engine::GameObject> objCanvasShared;
};

class CanvasManager3D : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> objCanvases;
    int curCanvasType = 0;
    engine::Ref<engine::GameObject> curCanvas;

    // Switches the current canvas off and the one at `index` on; an index outside the
    // list switches off the current one and leaves none current (logged).
    void EnableCanvas(int index);
    void DisableCanvas();
};

// Keeps its canvas across scene loads from its creation on.
class Canvas_Shared : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace shell
