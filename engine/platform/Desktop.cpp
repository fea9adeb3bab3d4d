#include "engine/platform/Desktop.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/TextureStore.h"
#include "engine/input/Input.h"
#include "engine/inputmap/InputMap.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/MixerOpener.h"
#include "engine/platform/SdlClipboard.h"
#include "engine/platform/SdlUrlOpener.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PngFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiRenderer.h"

#include <thread>

namespace engine {
namespace {

using SteadyTime = std::chrono::steady_clock;

double Ms(SteadyTime::time_point a, SteadyTime::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

Desktop::Desktop(Scene& scene, const DesktopConfig& config) : scene_(scene), config_(config) {}

std::variant<std::unique_ptr<Desktop>, WindowError> Desktop::Open(Scene& scene, const DesktopConfig& config) {
    std::unique_ptr<Desktop> d(new Desktop(scene, config));
    WindowConfig wc = config.window;
    wc.vsync = wc.vsync && config.fps > 0;
    auto window = Window::Open(wc);
    if (auto* error = std::get_if<WindowError>(&window)) return *error;
    d->window_ = std::move(std::get<std::unique_ptr<Window>>(window));

    d->textures_ = std::make_unique<TextureCache>(config.assetsDir);
    d->textures_->SetStore(&TextureStore::Of(scene));
    d->fonts_ = std::make_unique<FontLibrary>(config.fontDir);
    d->scene3d_ = std::make_unique<SceneRenderer>(*d->textures_);
    d->ui_ = std::make_unique<UiRenderer>(*d->textures_, *d->fonts_);

    Input* input = scene.GetSystem<Input>();
    if (!input)
        Log::Warning("desktop: the scene has no engine::Input; mouse, touch and keys are not delivered");
    d->input_ = std::make_unique<SdlInput>(
        scene, *d->window_, input, &scene.GetOrAddSystem<InputMap>(),
        config.configDir.empty() ? std::filesystem::path() : config.configDir / "gamecontrollerdb.txt");
    // After the window and the gamepads: the opener's SDL start-up must not overlap theirs.
    if (config.audio) {
        AudioSystem::Install(scene);
        d->mixer_ = std::make_unique<MixerOpener>();
    }
    if (config.openUrls) scene.services().Set<UrlOpener>(std::make_shared<SdlUrlOpener>());
    scene.services().Set<Clipboard>(std::make_shared<SdlClipboard>());
    d->nextFrame_ = d->fpsWindowStart_ = SteadyTime::now();
    return d;
}

Desktop::~Desktop() {
    // The scene may outlive the desktop: its sounds go back to the headless backend while SDL is up.
    mixer_.reset();
    if (ownsAudio_) {
        if (AudioSystem* audio = scene_.GetSystem<AudioSystem>()) audio->SetBackend(nullptr);
    }
    // GL objects go before the context, which the window owns.
    ui_.reset();
    scene3d_.reset();
    textures_.reset();
    input_.reset();
    window_.reset();
}

void Desktop::RequestScreenshot(std::filesystem::path file) {
    // There is one slot: a second request before the next frame replaces the first.
    pendingScreenshot_ = std::move(file);
}

void Desktop::Render() {
    const glm::ivec2 size = window_->drawableSize();
    if (size.x <= 0 || size.y <= 0) return;
    if (frames_ == 1 && !warmedUp_) {
        // Once the first frame is on screen: every picture uploaded, every font size baked and the
        // driver's pipelines built now, rather than in the first frame of a level.
        const std::vector<GLuint> textures = textures_->LoadAllSprites();
        scene3d_->WarmUp(textures);
        ui_->WarmUp(scene_, textures, size);
        warmedUp_ = true;
    }
    list_.Collect(scene_);
    // The UI is laid out before the window's cameras draw (after the targets it may show): when it
    // covers the window opaquely (a loading screen) the 3D scene under it is not drawn.
    scene3d_->RenderTargets(list_);
    const bool covered = ui_->Gather(scene_, size);
    scene3d_->RenderWindow(list_, size, covered);
    ui_->Draw(size);
}

void Desktop::RunFrame() {
    const auto t0 = SteadyTime::now();
    if (mixer_ && mixer_->HandOver(AudioSystem::Install(scene_))) {
        ownsAudio_ = true;
        mixer_.reset();
    }
    input_->Poll();
    const auto t1 = SteadyTime::now();
    scene_.RunFrame();
    const auto t2 = SteadyTime::now();
    Render();
    const auto t3 = SteadyTime::now();
    if (pendingScreenshot_) {
        const std::filesystem::path file = *pendingScreenshot_;
        pendingScreenshot_.reset();
        if (WritePng(file, ReadFramebuffer(window_->drawableSize()))) {
            lastScreenshot_ = file;
            Log::Info("screenshot written to {}", file.string());
        } else {
            screenshotsOk_ = false;
        }
    }
    window_->Swap();
    ++frames_;
    const auto t4 = SteadyTime::now();
    times_ = FrameTimes{Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), Ms(t3, t4), Ms(t0, t4)};
    if (history_.size() == kHistory) history_.erase(history_.begin(), history_.begin() + kHistory / 2);
    history_.push_back(times_);
    ++fpsFrames_;
    if (const double span = Ms(fpsWindowStart_, t4); span >= 1000.0) {
        fps_ = fpsFrames_ * 1000.0 / span;
        fpsFrames_ = 0;
        fpsWindowStart_ = t4;
    }
    Limit();
}

std::vector<FrameTimes> Desktop::TakeFrameHistory() {
    std::vector<FrameTimes> taken;
    taken.swap(history_);
    return taken;
}

void Desktop::Limit() {
    if (config_.fps <= 0) return;
    // Even with vsync on the cap holds: some drivers (Xvfb's among them) accept a swap interval and
    // do not wait.
    const auto period =
        std::chrono::duration_cast<SteadyTime::duration>(std::chrono::duration<double>(1.0 / config_.fps));
    // The deadline moves on by a fixed period, not from the current time, so sleeping slightly too
    // long in one frame shortens the next wait.
    nextFrame_ += period;
    const auto now = SteadyTime::now();
    // At 60 fps the period is about 16.7 ms: a deadline missed by 10 ms is kept, one missed by 40
    // ms restarts from now.
    if (nextFrame_ < now - period) nextFrame_ = now;  // fell behind: do not rush to catch up
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

}  // namespace engine
