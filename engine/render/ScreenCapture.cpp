/*
 * Composes the screen on the CPU by letting registered painters draw over a black texture, and
 * writes requested screenshots to files. CaptureScreenshot only queues a path; the end-of-frame
 * system then paints and encodes the screen for each queued path.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

struct Layer {
    int order;
    ScreenCapture::Painter paint;
};

// Built on the first call, so painters registered by static objects in other source files find it
// ready whatever the order of initialisation.
std::vector<Layer>& Layers() {
    static std::vector<Layer> layers;
    return layers;
}

std::vector<std::string>& Pending() {
    static std::vector<std::string> pending;
    return pending;
}

void WritePending() {
    std::vector<std::string> paths;
    // Taking the whole queue first means a path queued by a painter during the loop waits for the
    // next run instead of changing the list being walked.
    paths.swap(Pending());
    for (const std::string& path : paths) {
        std::vector<std::uint8_t> png = ScreenCapture::CaptureScreenshotAsTexture()->EncodeToPNG();
        if (Files::WriteAllBytes(path, png)) {
            Debug::Log("Screenshot written to " + path);
        }
    }
}

const SystemRegistration writeAtEndOfFrame(Stage::EndOfFrame, 100, WritePending);
const SystemRegistration forgetOnReset(Stage::Reset, 0, [] { Pending().clear(); });

} // namespace

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    auto screen = std::make_shared<Texture2D>(Screen::width(), Screen::height());
    screen->SetPixels32(
        std::vector<Color32>(static_cast<std::size_t>(screen->width()) * screen->height(), Color32{0, 0, 0, 255}));
    for (const Layer& layer : Layers()) {
        layer.paint(*screen);
    }
    return screen;
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (path.empty()) {
        Debug::LogError("CaptureScreenshot: no file name given");
        return;
    }
    Pending().push_back(path);
}

void ScreenCapture::AddPainter(int order, Painter painter) {
    auto& layers = Layers();
    // The upper bound places a new layer after those of equal order, so equal orders paint in the
    // order they were added.
    auto at = std::upper_bound(layers.begin(), layers.end(), order,
                               [](int value, const Layer& layer) { return value < layer.order; });
    layers.insert(at, Layer{order, std::move(painter)});
}

} // namespace engine
