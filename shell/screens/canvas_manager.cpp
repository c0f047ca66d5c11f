/*
 * Switches the remembered canvas off before another goes on, and keeps the shared canvas's object
 * across scene loads.
 */
#include "shell/screens/canvas_manager.h"

#include <string>

#include "engine/core/log.h"

namespace shell {

void CanvasManager3D::DisableCanvas() {
    if (curCanvas)
        curCanvas->SetActive(false);
}

void CanvasManager3D::EnableCanvas(int index) {
    DisableCanvas();
    if (index < 0 || static_cast<size_t>(index) >= objCanvases.size()) {
        engine::Log::Warning("No canvas " + std::to_string(index) + " to switch on");
        // DisableCanvas switches the canvas off but keeps the reference, so a bad index must clear
        // it here.
        curCanvas.Reset();
        return;
    }
    curCanvas = objCanvases[static_cast<size_t>(index)];
    if (curCanvas)
        curCanvas->SetActive(true);
}

void Canvas_Shared::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace shell
