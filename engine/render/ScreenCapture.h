#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

// Screenshots of what the screen shows, painted headlessly by the layers that draw on screen (the
// screen-space canvases of the UI, the immediate-mode GUI), each in its order.
class ScreenCapture {
public:
    using Painter = std::function<void(Texture2D& screen)>;

    // A texture of the screen's size with every layer painted on a black background.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    // Writes the screenshot as a PNG file at the end of the current frame; a file that can't be
    // written is reported in the log.
    static void CaptureScreenshot(const std::string& path);
    // Layers paint in ascending order.
    static void AddPainter(int order, Painter painter);
};

// Registers a painter when the program starts.
struct ScreenPainterRegistration {
    ScreenPainterRegistration(int order, ScreenCapture::Painter painter) {
        ScreenCapture::AddPainter(order, std::move(painter));
    }
};

} // namespace engine
