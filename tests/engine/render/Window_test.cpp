// The desktop runtime in a real window (run under xvfb-run with llvmpipe and SDL's dummy audio).

#include "WindowFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAutomation.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/demo/DemoScene.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

namespace engine::test {
namespace {

// Substring search over the lines. Callers pass Log::Memory().Take(), so a match means the text
// was logged since the previous Take.
bool Logged(const std::vector<LogLine>& lines, const std::string& needle) {
    for (const auto& l : lines) {
        if (l.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

TEST_F(WindowFixture, ClickingTheDemoButtonWithTheMouseFiresItAndTheSoundEnds) {
    demo::BuildDemoScene(*scene);
    ASSERT_TRUE(Open(1280, 720));
    scene->Start();
    Frames(2);
    // The device opens beside the frames and takes over between two of them.
    const AudioSystem& audio = *scene->GetSystem<AudioSystem>();
    for (int frame = 0; frame < 600 && audio.backend().name().find("sdl_mixer") == std::string_view::npos; ++frame)
        Frames(1);
    ASSERT_NE(audio.backend().name().find("sdl_mixer"), std::string_view::npos);
    GameObject* button = scene->FindByPath("Canvas/Panel/Button");
    ASSERT_NE(button, nullptr);
    const glm::vec2 centre = button->GetComponent<RectTransform>()->ScreenRect().center();
    const AudioSource* sound = button->GetComponent<AudioSource>();
    // Read right after the demo's own handler: a slow (sanitised) frame may outlast the 0.12 s click.
    bool playingAfterClick = false;
    button->GetComponent<Button>()->onClick.Subscribe([&] { playingAfterClick = sound->isPlaying(); });
    Log::Memory().Take();
    Mouse(SDL_MOUSEMOTION, centre);
    Mouse(SDL_MOUSEBUTTONDOWN, centre);
    Frames(2);
    Mouse(SDL_MOUSEBUTTONUP, centre);
    Frames(2);
    EXPECT_TRUE(Logged(Log::Memory().Take(), "demo button clicked"));
    EXPECT_TRUE(playingAfterClick);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (sound->isPlaying() && std::chrono::steady_clock::now() < deadline) Frames(1);
    EXPECT_FALSE(sound->isPlaying());

    // A press that starts off the button and ends on it is no click.
    Mouse(SDL_MOUSEBUTTONDOWN, {5.0f, 700.0f});
    Frames(2);
    Mouse(SDL_MOUSEMOTION, centre);
    Mouse(SDL_MOUSEBUTTONUP, centre);
    playingAfterClick = false;
    Frames(2);
    EXPECT_FALSE(Logged(Log::Memory().Take(), "demo button clicked"));
    EXPECT_FALSE(playingAfterClick);
}

// Keeps each pause call in order, repeats included, so a doubled notification shows up as an extra
// entry.
struct PauseProbe : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(WindowFixture, BackKeyFocusAndQuit) {
    Input& input = scene->AddSystem<Input>();
    auto& probe = scene->CreateObject("Probe").AddComponent<PauseProbe>();
    ASSERT_TRUE(Open());
    scene->Start();
    // Escape and the dedicated back key must both arrive as Key::Back.
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(desktop->window().sdl());
        e.key.keysym.scancode = code;
        e.key.state = SDL_PRESSED;
        Push(e);
        Frames(1);
        EXPECT_TRUE(input.GetKeyDown(Key::Back)) << SDL_GetScancodeName(code);
        // The same event is reused as the release and gets its own frame, so the second key starts
        // from an unpressed Back.
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        Push(e);
        Frames(1);
    }
    // Input must have been given the window's drawable size, the same size Capture reads back.
    EXPECT_EQ(input.screenWidth(), desktop->window().drawableSize().x);
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED,
                        SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(desktop->window().sdl());
        e.window.event = event;
        Push(e);
        Frames(1);
    }
    // One call for each event: focus lost and minimised pause, focus gained and restored resume.
    // Four events therefore give exactly four entries.
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false, true, false}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frames(1);
    // Quitting is only recorded as a request here; the scene stays alive until TearDown shuts it
    // down.
    EXPECT_TRUE(scene->quitRequested());
}

// A scene with a red box in front of the main camera and a UI canvas.
struct DrawFixture : WindowFixture {
    // Both pointers are null until Build runs, and the objects belong to the scene, so they must
    // not be used after TearDown.
    Camera* main = nullptr;
    GameObject* canvas = nullptr;
    // Call this before FullImage, which parents to the canvas made here by default. The blue
    // background serves the tests as the "nothing drawn here" colour.
    void Build() {
        scene->AddSystem<Input>();
        GameObject& cam = scene->CreateObject("Main Camera");
        main = &cam.AddComponent<Camera>();
        main->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // Starts out covering its whole parent; callers that need another size re-place the
    // RectTransform through the returned image.
    Image& FullImage(const std::string& name, glm::vec4 color, const std::string& sprite = {},
                     GameObject* parent = nullptr) {
        GameObject& o = scene->CreateObject(name, parent ? parent : canvas);
        o.AddComponent<RectTransform>().FillParent();
        auto& image = o.AddComponent<Image>();
        image.SetColor(color);
        image.SetSprite(sprite);
        return image;
    }
};

TEST_F(DrawFixture, GarageCameraDrawsIntoATextureTheUiShows) {
    Build();
    GameObject& g = scene->CreateObject("Garage Camera");
    g.transform().SetPosition({0.0f, 100.0f, 0.0f});
    auto& garage = g.AddComponent<Camera>();
    // This name is the link between the two halves of the test: the Display image below asks for a
    // sprite called "garage" and gets this camera's picture.
    garage.targetTexture = "garage";
    garage.targetSize = {128, 128};
    garage.backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    garage.depth = -1.0f;
    GameObject& display = scene->CreateObject("Display", canvas);
    display.AddComponent<RectTransform>().SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    // With no extra size the rectangle is exactly its anchors, the left half: x 0 to 320 of the
    // 640 pixel window. The samples at x 100 and 540 lie on either side of that edge.
    display.GetComponent<RectTransform>()->SetSizeDelta({0.0f, 0.0f});
    display.AddComponent<Image>().SetSprite("garage");
    ASSERT_TRUE(Open());
    scene->Start();
    Frames(1);
    RgbaImage img = Capture();
    EXPECT_TRUE(Near(Pixel(img, 100, 180), {255, 0, 0})) << "left half shows the garage camera";
    EXPECT_TRUE(Near(Pixel(img, 540, 180), {0, 0, 255})) << "right half shows the main camera";
    // Switched off, the main camera leaves the window to the dark backdrop.
    main->SetEnabled(false);
    // Capture renders by itself, so the disabled camera takes effect without running another
    // frame.
    img = Capture();
    EXPECT_TRUE(Near(Pixel(img, 540, 180), {20, 23, 28}));
}

TEST_F(DrawFixture, HierarchyOrderInactiveObjectsAndMissingTextures) {
    Build();
    FullImage("Back", {0.0f, 1.0f, 0.0f, 1.0f});
    Image& front = FullImage("Front", {1.0f, 1.0f, 0.0f, 1.0f});
    // At a third of canvas scale, 400 units are about 133 pixels, so this covers roughly x 253 to
    // 387 and y 113 to 247. The sample at (320, 180) is inside it, and the one at (630, 350) is
    // outside and shows "Back".
    front.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    // Full size, white and later than "Back" and "Front", so it would cover both samples if it
    // were drawn.
    FullImage("Hidden", {1.0f, 1.0f, 1.0f, 1.0f}).gameObject().SetActive(false);
    Image& missing = FullImage("Missing", glm::vec4(1.0f), "no_such_sprite");
    missing.GetComponent<RectTransform>()->Place({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {200.0f, 200.0f});
    ASSERT_TRUE(Open());
    scene->Start();
    // The message about the absent file must come from the frame below, so anything logged earlier
    // is dropped.
    Log::Memory().Take();
    Frames(1);
    EXPECT_TRUE(Logged(Log::Memory().Take(), (FindAssetsDir() / "sprites" / "no_such_sprite.png").string()));
    const RgbaImage img = Capture();
    EXPECT_TRUE(Near(Pixel(img, 320, 180), {255, 255, 0})) << "the later sibling is drawn on top";
    EXPECT_TRUE(Near(Pixel(img, 630, 350), {0, 255, 0})) << "the inactive object is not drawn";
    // The placeholder in the top-left corner is magenta checks.
    bool magenta = false;
    // The placeholder is about 67 pixels wide. Stepping by 7 along one row tries several places,
    // since a single sample could fall on a check of the other colour.
    for (int x = 2; x < 100; x += 7) magenta = magenta || Near(Pixel(img, x, 30), {255, 0, 255}, 30);
    EXPECT_TRUE(magenta);
}

TEST_F(DrawFixture, MaskedChildrenAreClippedToTheMaskAndNestedMasksToTheirOverlap) {
    Build();
    // The window is a third of the 1920x1080 canvas: the outer mask covers pixels x 100..300, y 160..260.
    GameObject& outer = scene->CreateObject("Outer", canvas);
    // Canvas y runs up from the bottom while pixels count from the top: 300 / 3 = 100 up from the
    // lower edge is row 360 - 100 = 260, and 100 pixels of height reach row 160.
    outer.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {300, 300}, {600, 300});
    outer.AddComponent<RectMask>();
    // The offset of -300 undoes the mask's own position, so this child spans the whole canvas and
    // only the mask limits what shows.
    FullImage("Green", {0.0f, 1.0f, 0.0f, 1.0f}, {}, &outer)
        .GetComponent<RectTransform>()
        ->Place({0, 0}, {0, 0}, {-300, -300}, {1920, 1080});
    // The inner mask covers pixels x 200..400, y 110..210; its yellow child shows only in x 200..300, y
    // 160..210.
    GameObject& inner = scene->CreateObject("Inner", &outer);
    // Relative to the outer mask: 300 + 300 = 600 and 300 + 150 = 450 canvas units, or pixel 200
    // across and 150 up.
    inner.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {300, 150}, {600, 300});
    inner.AddComponent<RectMask>();
    // -600 and -450 cancel both parents' offsets, so the yellow would fill the window without the
    // masks.
    FullImage("Yellow", {1.0f, 1.0f, 0.0f, 1.0f}, {}, &inner)
        .GetComponent<RectTransform>()
        ->Place({0, 0}, {0, 0}, {-600, -450}, {1920, 1080});
    ASSERT_TRUE(Open());
    scene->Start();
    Frames(1);
    const RgbaImage img = Capture();
    struct Probe {
        int x, y;
        glm::ivec3 color;
        const char* where;
    };
    // The four edge probes sit two pixels outside the mask, which leaves room for rounding at the
    // border. Blue is the camera's background, so it means that nothing was drawn there.
    const Probe probes[] = {
        {150, 240, {0, 255, 0}, "inside the outer mask"},
        {98, 240, {0, 0, 255}, "just left of it"},
        {150, 262, {0, 0, 255}, "just below it"},
        {302, 240, {0, 0, 255}, "just right of it"},
        {150, 158, {0, 0, 255}, "just above it"},
        {250, 185, {255, 255, 0}, "inside both masks"},
        {350, 185, {0, 0, 255}, "inside the inner mask only"},
        {250, 140, {0, 0, 255}, "above the outer mask, inside the inner"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(Pixel(img, p.x, p.y), p.color)) << p.where;
}

TEST_F(DrawFixture, LitShapesShowTheirFacesInDifferentShades) {
    Build();
    main->transform().SetPosition({3.0f, 3.0f, -4.0f});
    // Aims roughly at the origin: from (3, 3, -4) that is atan(3/4), about 37 degrees, sideways
    // and atan(3/5), about 31 degrees, down. The top and two sides are then in view.
    main->transform().SetEulerAngles({30.0f, -35.0f, 0.0f});
    auto& box = scene->CreateObject("Box").AddComponent<MeshRenderer>(MeshShape::Box, glm::vec3(2.5f),
                                                                      glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
    (void)box;
    scene->CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    ASSERT_TRUE(Open());
    scene->Start();
    Frames(1);
    const RgbaImage img = Capture();
    // Sample a column through the middle of the box: the top and the two visible sides differ.
    std::vector<int> shades;
    // The samples form a grid over the full height and x 200 to 439, at every fourth pixel.
    for (int y = 0; y < 360; y += 4) {
        for (int x = 200; x < 440; x += 4) {
            const glm::ivec3 p = Pixel(img, x, y);
            // The background is pure blue, 255 above its red channel, while the grey box has
            // nearly equal channels and passes.
            if (p.z > p.x + 40) continue;  // background
            // Bands of 16 levels keep tiny differences within a face from counting as many shades.
            shades.push_back(p.x / 16);
        }
    }
    std::sort(shades.begin(), shades.end());
    // std::unique drops only neighbouring duplicates, which is why the list is sorted first.
    shades.erase(std::unique(shades.begin(), shades.end()), shades.end());
    EXPECT_GE(shades.size(), 3u);
}

// A wall square to the camera, wider than the view, lit head-on by the sun from behind the camera: it
// shows its colour under the sun and the ambient light, faded into the background by the fog of its
// depth, the same at the centre and in the corner (fog goes by depth along the view). Its size keeps
// it matte, so no highlight adds to it.
TEST_F(DrawFixture, WallsTakeSunAmbientAndTheFogOfTheirDepth) {
    Build();
    main->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    main->fogDensity = 0.01f;
    GameObject& wall = scene->CreateObject("Wall");
    wall.AddComponent<MeshRenderer>(MeshShape::Box, glm::vec3(600.0f, 600.0f, 1.0f), glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    auto& sun = scene->CreateObject("Sun").AddComponent<Light>();
    sun.color = glm::vec3(0.5f);
    sun.ambientColor = sun.groundAmbientColor = glm::vec3(0.2f);
    ASSERT_TRUE(Open());
    scene->Start();
    const glm::vec3 lit = glm::vec3(1.0f, 0.5f, 0.25f) * 0.7f;
    for (const float depth : {5.0f, 60.0f, 250.0f}) {
        wall.transform().SetPosition({0.0f, 0.0f, depth + 0.5f});
        Frames(1);
        const RgbaImage img = Capture();
        const float clear = std::exp(-0.01f * depth);
        const glm::vec3 expected = lit * clear + glm::vec3(0.0f, 0.0f, 1.0f) * (1.0f - clear);
        const glm::ivec3 want(glm::round(expected * 255.0f));
        for (const glm::ivec2 at : {glm::ivec2(320, 180), glm::ivec2(8, 8)}) {
            const glm::ivec3 got = Pixel(img, at.x, at.y);
            EXPECT_TRUE(Near(got, want, 3)) << "depth " << depth << " at " << at.x << "," << at.y << ": got "
                                            << got.x << " " << got.y << " " << got.z << ", want " << want.x
                                            << " " << want.y << " " << want.z;
        }
    }
}

// A backdrop that covers the window opaquely spares the 3D pass under it; one that lets anything through
// (translucent, or short of an edge) must not, and what lies on top of the cover is drawn.
TEST_F(DrawFixture, OnlyAnOpaqueFullWindowBackdropHidesTheSceneAndWhatIsOnItStillShows) {
    Build();
    Image& backdrop = FullImage("Backdrop", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    FullImage("Card", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)).rectTransform()->SetSizeDelta({-600.0f, -320.0f});
    ASSERT_TRUE(Open());
    scene->Start();
    struct Case {
        const char* what;
        float alpha;
        float inset;
        glm::ivec3 corner;
    };
    for (const Case& c : {Case{"opaque, full window", 1.0f, 0.0f, {255, 0, 0}},
                          Case{"translucent", 0.5f, 0.0f, {128, 0, 128}},
                          Case{"opaque, inset", 1.0f, -40.0f, {0, 0, 255}}}) {
        backdrop.SetColor({1.0f, 0.0f, 0.0f, c.alpha});
        backdrop.rectTransform()->SetSizeDelta({c.inset, c.inset});
        Frames(1);
        const RgbaImage img = Capture();
        EXPECT_TRUE(Near(Pixel(img, 4, 4), c.corner, 3)) << c.what;
        EXPECT_TRUE(Near(Pixel(img, 320, 180), {0, 255, 0}, 3)) << c.what << ": the card on top";
    }
}

// The second frame also builds the driver's pipelines for every picture and state (drawing into a
// corner the frame then covers): it must look like any other frame, with no state of its own left.
TEST_F(DrawFixture, TheFrameThatWarmsUpTheDriverLooksLikeTheNext) {
    Build();
    main->transform().SetPosition({0.0f, 1.0f, -6.0f});
    scene->CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    scene->CreateObject("Box").AddComponent<MeshRenderer>(MeshShape::Box, glm::vec3(2.0f),
                                                          glm::vec4(0.9f, 0.3f, 0.2f, 1.0f));
    auto& glass = scene->CreateObject("Glass").AddComponent<MeshRenderer>(MeshShape::Sphere, glm::vec3(1.5f),
                                                                            glm::vec4(0.2f, 0.8f, 0.9f, 0.5f));
    glass.transform().SetPosition({0.5f, 0.5f, -2.0f});
    glass.translucent = true;
    FullImage("Badge", glm::vec4(1.0f, 1.0f, 1.0f, 0.6f), "star").rectTransform()->SetSizeDelta({-500.0f, -250.0f});
    ASSERT_TRUE(Open());
    scene->Start();
    Frames(1);
    const auto file =
        std::filesystem::temp_directory_path() / ("cd_warm_" + std::to_string(::getpid()) + ".png");
    desktop->RequestScreenshot(file);
    Frames(1);
    auto warm = ReadPng(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(std::holds_alternative<RgbaImage>(warm));
    const RgbaImage& first = std::get<RgbaImage>(warm);
    const RgbaImage next = Capture();
    int differing = 0;
    for (int y = 0; y < next.height; ++y) {
        for (int x = 0; x < next.width; ++x) differing += Near(Pixel(first, x, y), Pixel(next, x, y), 2) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(WindowFixture, FrameTimesVerbHandsOverEachFrameOnce) {
    demo::BuildDemoScene(*scene);
    ASSERT_TRUE(Open());
    AutomationRegistry registry;
    RegisterDesktopAutomation(registry, *desktop);
    scene->Start();
    Frames(3);
    const nlohmann::json times = registry.Call("frame_times", nlohmann::json::array());
    ASSERT_EQ(times.size(), 3u);
    for (const auto& t : times) {
        const double sum = t["events"].get<double>() + t["scene"].get<double>() + t["render"].get<double>() +
                             t["present"].get<double>();
        EXPECT_GT(t["total"].get<double>(), 0.0);
        EXPECT_NEAR(sum, t["total"].get<double>(), 1e-6);
    }
    EXPECT_EQ(registry.State()["window"]["frame_ms"], times.back());
    EXPECT_TRUE(registry.Call("frame_times", nlohmann::json::array()).empty());
    Frames(1);
    EXPECT_EQ(registry.Call("frame_times", nlohmann::json::array()).size(), 1u);
}

TEST_F(WindowFixture, ScreenshotVerbWritesTheNextFrame) {
    demo::BuildDemoScene(*scene);
    ASSERT_TRUE(Open());
    AutomationRegistry registry;
    RegisterDesktopAutomation(registry, *desktop);
    scene->Start();
    // The process id keeps test processes running side by side from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("cd_verb_" + std::to_string(::getpid()) + ".png");
    const nlohmann::json path = registry.Call("screenshot", nlohmann::json::array({file.string()}));
    EXPECT_EQ(path.get<std::string>(), file.string());
    // The verb has already returned the path, but the file is written only when a frame is drawn.
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(registry.State()["window"]["width"], 640);
    std::filesystem::remove(file);
}

// While nothing of the 3D scene changes, the window's image is copied from the frame before: it must
// equal a drawn one, the UI over it is still drawn fresh, and any change of what the cameras draw shows
// in the very next frame, however long the scene held still before.
TEST_F(DrawFixture, AStillSceneIsKeptUntilAnythingItDrawsChanges) {
    Build();
    main->transform().SetPosition({0.0f, 0.0f, -6.0f});
    scene->CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto& box = scene->CreateObject("Box").AddComponent<MeshRenderer>(MeshShape::Box, glm::vec3(2.0f),
                                                                     glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    Image& badge = FullImage("Badge", glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    badge.rectTransform()->SetAnchors({0.0f, 0.4f}, {0.1f, 0.6f});
    ASSERT_TRUE(Open());
    scene->Start();
    Frames(2);
    const RgbaImage drawn = Capture();
    Capture();
    const RgbaImage kept = Capture();
    int differing = 0;
    for (int y = 0; y < kept.height; ++y) {
        for (int x = 0; x < kept.width; ++x) differing += Pixel(drawn, x, y) == Pixel(kept, x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << "a kept frame looks like a drawn one";
    // The channel that stands out of a pixel, '?' for none.
    const auto dominant = [](glm::ivec3 c) {
        for (int i = 0; i < 3; ++i) {
            if (c[i] > c[(i + 1) % 3] + 60 && c[i] > c[(i + 2) % 3] + 60) return "rgb"[i];
        }
        return '?';
    };
    ASSERT_EQ(dominant(Pixel(kept, 320, 180)), 'r');
    struct Case {
        const char* what;
        std::function<void()> change;
        char centre;
    };
    for (const Case& c : {Case{"the box moves away", [&] { box.transform().SetPosition({40.0f, 0.0f, 0.0f}); }, 'b'},
                          Case{"the box comes back green",
                               [&] {
                                   box.transform().SetPosition({0.0f, 0.0f, 0.0f});
                                   box.SetColor({0.1f, 0.9f, 0.1f, 1.0f});
                               },
                               'g'},
                          Case{"the camera turns away to a red sky",
                               [&] {
                                   main->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
                                   main->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
                               },
                               'r'}}) {
        c.change();
        const RgbaImage img = Capture();
        EXPECT_EQ(dominant(Pixel(img, 320, 180)), c.centre) << c.what;
        Capture();
        Capture();  // kept again before the next change
    }
    badge.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Near(Pixel(Capture(), 40, 180), {0, 0, 0}, 3)) << "the UI over a kept frame is drawn anew";
}

}  // namespace
}  // namespace engine::test
