#pragma once

namespace engine {

class RenderPass;
class Subsystem;

// The UI module's two hooks into the frame, registered together by `UiSystem::install`.
RenderPass& uiDrawingPass();    // lays out, then draws the canvases over the world
Subsystem& uiPointerRouting();  // presses to buttons, drags and the wheel to scroll views

}  // namespace engine
