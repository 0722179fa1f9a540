// The offscreen view draws a small scene the way the window would: sprites through the main
// camera in sorting order, a scrolled background with no seam, then the UI with its looks.
// Pixels are read at chosen places of a 640x360 view (36 pixels per world unit, 1/3 of the layout).
#include "platform/sdl/offscreen.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/text_renderer.hpp"
#include "platform/engine/ui.hpp"
#include "gl_pictures.hpp"

namespace {

using testing_support::hex;

constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kYellow = 0xFFFF00FF;
constexpr std::uint32_t kMagenta = 0xFF00FFFF, kCyan = 0x00FFFFFF, kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;
constexpr std::uint32_t kSky = 0x202020FF;  // the camera's background

// A sprite of w x h pixels whose colour at (x, y) comes from `at`.
eng::SpritePtr paint(std::string name, int w, int h, float ppu, std::function<std::uint32_t(int, int)> at) {
    return std::make_shared<eng::Sprite>(std::move(name), w, h, [w, h, at] {
        eng::Bitmap b;
        b.width = w;
        b.height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b.pixels.push_back(at(x, y));
        return b;
    }, ppu);
}
eng::SpritePtr solid(std::string name, int w, int h, float ppu, std::uint32_t c) {
    return paint(std::move(name), w, h, ppu, [c](int, int) { return c; });
}

std::uint8_t red(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }
std::uint8_t green(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
std::uint8_t blue(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }

struct Stage {
    eng::Engine engine;
    eng::SpriteRenderer* background = nullptr;
    eng::Text* text = nullptr;
    eng::Toggle* toggle = nullptr;
    eng::InputField* field = nullptr;
    eng::GameObject* green = nullptr;

    Stage() {
        engine.scenes().add("stage", [this](eng::Scene& s) { build(s); });
        engine.scenes().load(0);
        engine.frame(1.0f / 60);
    }
    eng::Scene& scene() { return engine.scene(); }

    eng::SpriteRenderer& sprite(eng::Scene& s, const char* name, eng::Vec3 at, eng::SpritePtr art, int order = 0) {
        auto& o = s.create(name);
        o.setPosition(at);
        auto& r = o.add<eng::SpriteRenderer>();
        r.sprite = std::move(art);
        r.sortingOrder = order;
        return r;
    }
    template <class W>
    W& widget(eng::Scene& s, eng::GameObject& canvas, const char* name, eng::Rect r) {
        auto& o = s.create(name, &canvas);
        o.setRect(r);
        return o.add<W>();
    }

    void build(eng::Scene& s) {
        auto& cam = s.create("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        auto& c = cam.add<eng::Camera>();
        c.orthographicSize = 5;
        c.background = eng::Color::rgba8(0x20, 0x20, 0x20);

        // 10 x 2.5 units, left half red, right half blue, over screen x 140…500, y 0…90.
        background = &sprite(s, "Background", {0, 3.75f, 5},
                             paint("halves", 100, 25, 10, [](int x, int) { return x < 50 ? kRed : kBlue; }));
        background->tiled = true;
        background->sortingLayer = -1;
        // Two squares; the yellow one is made first but sorts above the green one.
        sprite(s, "Yellow", {-6, 1, 0}, solid("yellow", 20, 20, 10, kYellow), 1);
        green = &sprite(s, "Green", {-7, 1, 0}, solid("green", 20, 20, 10, kGreen)).gameObject();
        // 4 x 1 units turned upright: x -0.5…0.5, y 0…4.
        sprite(s, "Turned", {0, 2, 0}, solid("magenta", 40, 10, 10, kMagenta), 2).gameObject().setRotation(90);
        // White on the left, cyan on the right, mirrored.
        sprite(s, "Mirrored", {7, 1, 0}, paint("two", 20, 20, 10, [](int x, int) { return x < 10 ? kWhite : kCyan; }))
            .flipX = true;

        // A floating text in the world, centred on its object: x 4, y 1 (screen 464, 144).
        auto& floating = s.create("Floating");
        floating.setPosition({4, 1, 0});
        auto& words = floating.add<eng::TextRenderer>();
        words.text = "+10";
        words.size = 0.8f;

        auto& canvas = s.create("Canvas");
        canvas.setRect({0, 0, eng::kUiWidth, eng::kUiHeight});
        canvas.add<eng::Canvas>();
        const auto white = solid("white", 8, 8, 100, kWhite);
        text = &widget<eng::Text>(s, canvas, "Title", {0, 600, 600, 150});
        text->text = "HELLO";
        text->fontSize = 96;
        widget<eng::Image>(s, canvas, "Plain", {1560, 960, 150, 90}).color = eng::Color::rgba8(255, 0, 0);
        for (auto [name, x] : {std::pair{"Pressed", 1080.0f}, std::pair{"Disabled", 1320.0f}}) {
            auto& img = widget<eng::Image>(s, canvas, name, {x, 960, 150, 90});
            img.sprite = white;
            auto& b = img.gameObject().add<eng::Button>();
            b.onClick = [] {};
            b.interactable = std::string(name) != "Disabled";
        }
        auto& bar = widget<eng::Image>(s, canvas, "Bar", {0, 960, 300, 60});
        bar.sprite = white;
        bar.fillAmount = 0.5f;
        auto& gauge = widget<eng::Image>(s, canvas, "Gauge", {1200, 600, 60, 300});
        gauge.sprite = white;
        gauge.fillMethod = eng::FillMethod::Vertical;
        gauge.fillAmount = 0.5f;
        auto& dial = widget<eng::Image>(s, canvas, "Dial", {900, 600, 300, 300});
        dial.sprite = white;
        dial.fillMethod = eng::FillMethod::Radial;
        dial.fillAmount = 0.25f;
        // A 30x30 panel with a 7-pixel red rim (a quarter of its side) and a green middle.
        auto& panel = widget<eng::Image>(s, canvas, "Panel", {1500, 600, 300, 150});
        panel.sprite = paint("panel", 30, 30, 100, [](int x, int y) {
            return (x < 7 || y < 7 || x >= 23 || y >= 23) ? kRed : kGreen;
        });
        panel.sliced = true;
        toggle = &widget<eng::Toggle>(s, canvas, "Sound", {1800, 600, 120, 60});
        toggle->setIsOnWithoutNotify(true);
        field = &widget<eng::InputField>(s, canvas, "Code", {600, 960, 300, 90});
    }
};

TEST(Drawing, SpritesGoThroughTheCameraInSortingOrder) {
    Stage stage;
    sdl::OffscreenView view(640, 360);
    view.draw(stage.scene());
    EXPECT_EQ(view.pixel(50, 144), kGreen) << hex(view.pixel(50, 144));
    EXPECT_EQ(view.pixel(95, 144), kYellow) << "the higher order lies on top where they overlap";
    EXPECT_EQ(view.pixel(320, 150), kMagenta) << "turned upright";
    EXPECT_EQ(view.pixel(260, 99), kSky) << "where it would lie if it were not turned";
    EXPECT_EQ(view.pixel(545, 144), kCyan) << "mirrored: the right half is on the left";
    EXPECT_EQ(view.pixel(600, 144), kWhite);
    EXPECT_EQ(view.pixel(620, 20), kSky);
}

TEST(Drawing, ATiledBackgroundScrollsWithNoSeam) {
    Stage stage;
    sdl::OffscreenView view(640, 360);
    view.draw(stage.scene());
    EXPECT_EQ(view.pixel(150, 45), kRed);
    EXPECT_EQ(view.pixel(490, 45), kBlue);
    // A quarter of a texture on: red begins at once, blue at x -2.5 (screen 230), and past the
    // seam at x 2.5 (screen 410) the texture starts over with red.
    stage.background->textureOffset = {0.25f, 0};
    view.draw(stage.scene());
    EXPECT_EQ(view.pixel(145, 45), kRed) << hex(view.pixel(145, 45));
    EXPECT_EQ(view.pixel(235, 45), kBlue) << hex(view.pixel(235, 45));
    EXPECT_EQ(view.pixel(408, 45), kBlue) << "left of the seam " << hex(view.pixel(408, 45));
    EXPECT_EQ(view.pixel(412, 45), kRed) << "right of the seam " << hex(view.pixel(412, 45));
    for (int x = 400; x < 420; ++x) {
        const std::uint32_t p = view.pixel(x, 45);
        EXPECT_TRUE(p == kRed || p == kBlue) << "a gap in the seam at x " << x << ": " << hex(p);
    }
    // Scrolled a whole texture on, it looks as it did at the start.
    stage.background->textureOffset = {3, 0};
    view.draw(stage.scene());
    EXPECT_EQ(view.pixel(150, 45), kRed);
    EXPECT_EQ(view.pixel(490, 45), kBlue);
}

TEST(Drawing, ControlsShowTheirState) {
    Stage stage;
    eng::UiInput::pointerDown(stage.scene(), {1155, 1005});  // holds the first button down
    sdl::OffscreenView view(640, 360);
    view.draw(stage.scene(), 0.25);

    const std::uint32_t pressed = view.pixel(385, 335);
    EXPECT_TRUE(red(pressed) < 230 && red(pressed) > 100 && red(pressed) == blue(pressed)) << "darker: " << hex(pressed);
    const std::uint32_t disabled = view.pixel(465, 335);
    EXPECT_TRUE(red(disabled) < 230 && red(disabled) == green(disabled)) << "grey: " << hex(disabled);
    EXPECT_EQ(view.pixel(545, 335), kRed) << "a plain rectangle of its colour";

    EXPECT_EQ(view.pixel(25, 330), kWhite) << "the filled half of the bar";
    EXPECT_NE(view.pixel(75, 330), kWhite) << "the empty half";
    EXPECT_EQ(view.pixel(410, 275), kWhite) << "a vertical gauge fills from the bottom";
    EXPECT_NE(view.pixel(410, 225), kWhite);
    EXPECT_EQ(view.pixel(375, 225), kWhite) << "a quarter dial fills the top right";
    EXPECT_NE(view.pixel(325, 225), kWhite);
    EXPECT_NE(view.pixel(375, 275), kWhite);

    EXPECT_EQ(view.pixel(550, 225), kGreen) << "the panel's middle";
    EXPECT_EQ(view.pixel(520, 225), kGreen) << "its rim keeps its width, so 20 pixels in is already the middle";
    EXPECT_EQ(view.pixel(501, 225), kRed) << "the rim";

    EXPECT_EQ(green(view.pixel(605, 210)) > red(view.pixel(605, 210)), true) << "a switch that is on is green";
    stage.toggle->setIsOnWithoutNotify(false);
    view.draw(stage.scene());
    EXPECT_EQ(view.pixel(605, 210), kWhite) << "off: the knob sits left";
}

TEST(Drawing, TheFocusedFieldsCaretBlinks) {
    Stage stage;
    stage.field->focus(true);
    sdl::OffscreenView view(640, 360);
    view.draw(stage.scene(), 0.25);
    EXPECT_EQ(view.pixel(209, 335), kWhite);
    view.draw(stage.scene(), 0.75);
    EXPECT_NE(view.pixel(209, 335), kWhite);
    stage.field->focus(false);
    view.draw(stage.scene(), 1.25);
    EXPECT_NE(view.pixel(209, 335), kWhite) << "no caret without focus";
}

int brightPixels(const sdl::OffscreenView& view, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = view.pixel(x, y);
            if (red(p) > 200 && green(p) > 200 && blue(p) > 200) ++n;
        }
    return n;
}

TEST(Drawing, TextIsDrawnAndMissingFontsOnlyLoseTheText) {
    Stage stage;
    sdl::OffscreenView withFonts(640, 360);
    withFonts.draw(stage.scene());
    ASSERT_TRUE(withFonts.stats().fontsFound) << "DejaVu Sans is installed with fonts-dejavu-core";
    EXPECT_GT(brightPixels(withFonts, 0, 200, 200, 250), 100);
    EXPECT_GT(brightPixels(withFonts, 430, 120, 500, 170), 50) << "the world's floating text";
    EXPECT_EQ(brightPixels(withFonts, 430, 170, 500, 200), 0) << "centred on its object, not below it";

    sdl::DrawOptions none;
    none.fontDirs = {"/nonexistent-font-folder"};
    none.systemFontFallback = false;
    sdl::OffscreenView without(640, 360, none);
    without.draw(stage.scene());
    EXPECT_FALSE(without.stats().fontsFound);
    EXPECT_EQ(brightPixels(without, 0, 200, 200, 250), 0);
    EXPECT_EQ(brightPixels(without, 430, 120, 500, 170), 0);
    EXPECT_EQ(without.pixel(50, 144), kGreen) << "everything else is drawn";
}

// A damaged or missing DejaVu Sans falls back on the next that opens, then on the system's own
// face, with one line saying which; only when nothing opens are the texts lost, said in one line.
TEST(Drawing, ADamagedOrMissingFontFallsBackOnOneThatOpens) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu";
    ASSERT_TRUE(std::filesystem::is_regular_file(dejavu + "/DejaVuSans.ttf")) << "fonts-dejavu-core is installed";
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("saucer-fonts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    auto folder = [&](const std::string& name, const std::string& bytes) {
        const std::filesystem::path dir = root / name;
        std::filesystem::create_directories(dir);
        if (!bytes.empty()) std::ofstream(dir / "DejaVuSans.ttf", std::ios::binary) << bytes;
        return dir.string();
    };
    std::string real;
    {
        std::ifstream in(dejavu + "/DejaVuSans.ttf", std::ios::binary);
        real.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string garbage = folder("garbage", "this is no font at all");
    const std::string cut = folder("cut", real.substr(0, 300));
    const std::string empty = folder("empty", "");
    const struct {
        const char* name;
        std::vector<std::string> dirs;
        bool fallback;
        bool drawn;
        std::string usedUnder;  // where the face drawn with lies ("" any system face)
        const char* said;       // a part of the one line said, or "" for no line
    } cases[] = {
        {"a good font", {dejavu}, true, true, dejavu, ""},
        {"a damaged one first", {garbage, dejavu}, false, true, dejavu, "garbage/DejaVuSans.ttf cannot be opened"},
        {"a cut one first", {cut, dejavu}, false, true, dejavu, "cut/DejaVuSans.ttf cannot be opened"},
        {"only a damaged one", {garbage}, true, true, "", "; texts use "},
        {"none in the folders", {empty}, true, true, "", "DejaVu Sans (DejaVuSans.ttf) was not found; texts use "},
        {"nothing that opens", {empty, garbage}, false, false, "", "no font can be opened: "},
    };
    Stage stage;
    for (const auto& c : cases) {
        sdl::DrawOptions options;
        options.fontDirs = c.dirs;
        options.systemFontFallback = c.fallback;
        testing::internal::CaptureStderr();
        sdl::OffscreenView view(640, 360, options);
        const std::string said = testing::internal::GetCapturedStderr();
        view.draw(stage.scene());
        EXPECT_EQ(view.stats().fontsFound, c.drawn) << c.name;
        EXPECT_EQ(brightPixels(view, 0, 200, 200, 250) > 100, c.drawn) << c.name;
        if (c.drawn) {
            EXPECT_EQ(view.stats().fontFile.rfind(c.usedUnder, 0), 0u) << c.name << ": " << view.stats().fontFile;
            EXPECT_EQ(view.stats().fontFile.rfind(root.string(), 0), std::string::npos) << c.name << ": not a damaged one";
        }
        if (*c.said == '\0') {
            EXPECT_EQ(said, "") << c.name;
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": one line, " << said;
        }
    }
    std::filesystem::remove_all(root);
}

TEST(Drawing, BarsKeepTheViewSixteenByNine) {
    Stage stage;
    sdl::OffscreenView view(640, 480);  // 4:3: 60 pixels of bar above and below
    view.draw(stage.scene());
    EXPECT_EQ(view.pixel(320, 30), kBlack);
    EXPECT_EQ(view.pixel(320, 450), kBlack);
    EXPECT_EQ(view.pixel(50, 60 + 144), kGreen) << "the view is the same, moved down by the bar";
    EXPECT_EQ(view.pixel(545, 60 + 335), kRed) << "and so is the layout";
}

TEST(Drawing, TexturesAreMadeOncePerSpriteAndLetGoWhenUnused) {
    Stage stage;
    sdl::OffscreenView view(640, 360);
    view.draw(stage.scene());
    // halves, yellow, green, magenta, two, white (three widgets share it), panel.
    EXPECT_EQ(view.stats().spriteTextures, 7u);
    view.draw(stage.scene());
    EXPECT_EQ(view.stats().spriteTextures, 7u);

    // The green square goes, and with it the last owner of its sprite.
    stage.scene().destroy(*stage.green);
    stage.engine.frame(1.0f / 60);
    view.draw(stage.scene());
    EXPECT_EQ(view.stats().spriteTextures, 6u);

    // A text that changes every frame (the distance) does not pile up textures.
    for (int i = 0; i < 300; ++i) {
        stage.text->text = std::to_string(i);
        view.draw(stage.scene());
    }
    EXPECT_LT(view.stats().textTextures, 100u);
    EXPECT_GT(view.stats().textTextures, 0u);
}

}  // namespace

namespace {

bool samePixels(const eng::Bitmap& a, const eng::Bitmap& b, std::string& first) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " + hex(a.at(x, y)) + " vs " + hex(b.at(x, y));
                return false;
            }
    return true;
}

// The frame as a drawer that has seen no earlier frame draws it.
eng::Bitmap fresh(eng::Scene& scene) {
    sdl::OffscreenView view(640, 360);
    view.draw(scene);
    return view.capture();
}

TEST(Drawing, KeptAndHiddenLayersChangeNoPixel) {
    Stage stage;
    eng::Scene& s = stage.scene();
    // An opaque picture over the left of the world hides the green square and half the background
    // under it; a veil over everything makes the unchanged part worth keeping.
    auto& wall = s.create("Wall");
    wall.setPosition({-6, 0, 0});
    auto& w = wall.add<eng::SpriteRenderer>();
    w.sprite = solid("wall", 80, 100, 10, 0x336699FF);
    w.sortingOrder = 5;
    auto& veil = s.create("Veil", s.findByName("Canvas"));
    veil.setRect({0, 0, eng::kUiWidth, eng::kUiHeight});
    veil.add<eng::Image>().color = {0, 0, 0, 0.3f};
    stage.engine.frame(1.0f / 60);

    sdl::OffscreenView view(640, 360);
    for (int i = 0; i < 4; ++i) view.draw(s);
    EXPECT_GT(view.stats().keptPieces, 0u) << "a still scene is drawn from the kept texture";
    EXPECT_GT(view.stats().hiddenPieces, 0u) << "what the wall covers is not drawn";
    std::string where;
    EXPECT_TRUE(samePixels(view.capture(), fresh(s), where)) << "kept: " << where;

    // A change in the middle of the layers: the next frames show it, as a fresh drawer would.
    stage.text->text = "WORLD";
    stage.green->setPosition({2, -3, 0});
    for (int i = 0; i < 4; ++i) {
        view.draw(s);
        EXPECT_TRUE(samePixels(view.capture(), fresh(s), where)) << "frame " << i << " after the change: " << where;
    }
}

// SDL's offscreen video driver, whose renderer filters textures (OpenGL on the machine's driver)
// where there is one.
using FilteringDriver = testing_support::OffscreenDriver;

std::unique_ptr<sdl::Window> filteringWindow(std::string& why) {
    return testing_support::glWindow(true, why, 640, 360);
}

// The uploads ahead of the art's first draw: art still being painted gets its texture on a later
// call, and a list that was all up is looked at again once a texture of its has been let go (here
// a sprite of the list replaced in place and the old one gone).
TEST(Drawing, ArtIsUploadedAheadAndAgainOnceATextureIsLetGo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's own allocations would read as leaks under the address sanitizer";
#endif
    const FilteringDriver driver;
    std::string why;
    auto window = filteringWindow(why);
    if (!window) GTEST_SKIP() << "no window on SDL's offscreen driver here: " << why;
    eng::Engine engine;
    engine.scenes().add("empty", [](eng::Scene&) {});
    engine.scenes().load(0);
    engine.frame(1.0f / 60);

    std::vector<eng::SpritePtr> art{solid("a", 8, 8, 100, kRed), solid("b", 600, 8, 100, kGreen), solid("c", 8, 8, 100, kBlue)};
    art[0]->image();
    art[1]->image();
    window->upload(art, 1);
    EXPECT_EQ(window->stats().spriteTextures, 2u) << "the one not painted yet waits";
    art[2]->image();
    window->upload(art, 1);
    EXPECT_EQ(window->stats().spriteTextures, 3u) << "painted since";
    window->upload(art, 1);
    EXPECT_EQ(window->stats().spriteTextures, 3u);

    for (const std::size_t replaced : {std::size_t{1}, std::size_t{2}}) {  // one with a texture of its own, one on a page
        art[replaced] = solid("new", 8, 8, 100, kWhite);
        art[replaced]->image();
        window->draw(engine.scene(), 0);  // the old sprite's texture is let go
        EXPECT_EQ(window->stats().spriteTextures, 2u);
        window->upload(art, 1);
        EXPECT_EQ(window->stats().spriteTextures, 3u) << "sprite " << replaced << " replaced";
    }
}

// A scrolling world in soft gradients under two full-screen see-through effects, as a run's super
// phase: the background is magnified (1.25 times), the effects far more.
struct Effects {
    eng::Engine engine;
    eng::SpriteRenderer* background = nullptr;
    eng::Image* glow = nullptr;
    eng::GameObject* craft = nullptr;

    Effects() {
        engine.scenes().add("effects", [this](eng::Scene& s) {
            auto& cam = s.create("Main Camera");
            cam.setTag("MainCamera");
            cam.setPosition({0, 0, -10});
            auto& c = cam.add<eng::Camera>();
            c.orthographicSize = 5;
            // 512 x 288 pixels over the 640 x 360 view.
            auto& back = s.create("Background");
            back.setPosition({0, 0, 5});
            background = &back.add<eng::SpriteRenderer>();
            background->sprite = paint("sky", 512, 288, 28.8f, [](int x, int y) {
                return static_cast<std::uint32_t>(x / 2) << 24 | static_cast<std::uint32_t>(y * 255 / 287) << 16 | 0x6000FFu;
            });
            background->tiled = true;
            auto& o = s.create("Craft");
            craft = &o;
            auto& r = o.add<eng::SpriteRenderer>();
            r.sprite = solid("craft", 20, 20, 10, kYellow);

            auto& canvas = s.create("Canvas");
            canvas.setRect({0, 0, eng::kUiWidth, eng::kUiHeight});
            canvas.add<eng::Canvas>();
            auto effect = [&](const char* name, eng::SpritePtr art, eng::Color tint) -> eng::Image& {
                auto& e = s.create(name, &canvas);
                e.setRect({0, 0, eng::kUiWidth, eng::kUiHeight});
                auto& img = e.add<eng::Image>();
                img.sprite = std::move(art);
                img.color = tint;
                return img;
            };
            // Red, clear in the middle and strong at the edges; pale streaks across, with clear
            // rows between them.
            glow = &effect("Glow", paint("glow", 64, 36, 100, [](int x, int y) {
                             const int d = std::min(std::min(x, 63 - x) * 36 / 64, std::min(y, 35 - y));
                             return 0xE0203000u | static_cast<std::uint32_t>(std::max(0, 255 - d * 28));
                         }), {1, 1, 1, 0.8f});
            effect("Streaks", paint("streaks", 64, 36, 100, [](int x, int y) {
                       return 0xF0F0FF00u | static_cast<std::uint32_t>(y % 6 == 2 && x % 9 < 6 ? 200 : 0);
                   }), {1, 1, 1, 0.35f});
        });
        engine.scenes().load(0);
        engine.frame(1.0f / 60);
    }
    // The world a frame on: the background scrolls by part of a pixel, the craft moves.
    void step(int frame) {
        background->textureOffset = {0.0037f * static_cast<float>(frame), 0};
        craft->setPosition({-4 + 0.05f * static_cast<float>(frame), 0, 0});
    }
};

// The largest difference of one colour channel between two pictures, and where.
int worstChannel(const eng::Bitmap& a, const eng::Bitmap& b, std::string& where) {
    int worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int shift : {24, 16, 8}) {
                const int d = std::abs(static_cast<int>((a.at(x, y) >> shift) & 0xFF) - static_cast<int>((b.at(x, y) >> shift) & 0xFF));
                if (d > worst) {
                    worst = d;
                    where = "at " + std::to_string(x) + "," + std::to_string(y) + ": " + hex(a.at(x, y)) + " vs " + hex(b.at(x, y));
                }
            }
    return worst;
}

TEST(Drawing, CopiesAtDrawnSizeAndTheEffectsLayerLookAsDrawingEachPiece) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations of its own past its unloading, and once unloaded the leak
    // check can tell them from ours by no name. The release build runs this test.
    GTEST_SKIP() << "the GL driver's own allocations would read as leaks under the address sanitizer";
#endif
    const FilteringDriver driver;
    std::string why;
    auto window = filteringWindow(why);
    if (!window) GTEST_SKIP() << "no window on SDL's offscreen driver here: " << why;
    Effects fx;
    eng::Scene& s = fx.engine.scene();
    // The frame as a window that has drawn nothing before draws it: every piece from its own texture.
    auto reference = [&s] {
        std::string error;
        auto w = filteringWindow(error);
        w->draw(s, 0);
        return w->capture();
    };
    constexpr int kTolerance = 3;  // of 255: rounding, and a scroll taken to the nearest pixel
    for (int frame = 0; frame < 6; ++frame) {
        fx.step(frame);
        window->draw(s, 0);
        window->present();
    }
    fx.step(6);
    window->draw(s, 0);
    EXPECT_GT(window->stats().scaledPieces, 0u) << "the background comes from its copy";
    EXPECT_EQ(window->stats().layeredPieces, 2u) << "both effects come from one layer";
    std::string where;
    EXPECT_LE(worstChannel(window->capture(), reference(), where), kTolerance) << where;
    window->present();

    // The glow fades: the layer is made again, and every frame shows the change.
    for (int frame = 7; frame < 11; ++frame) {
        fx.step(frame);
        fx.glow->color.a = 0.5f;
        window->draw(s, 0);
        EXPECT_LE(worstChannel(window->capture(), reference(), where), kTolerance) << "frame " << frame << " " << where;
        window->present();
    }
    EXPECT_EQ(window->stats().layeredPieces, 2u);
}

// The layer costs its blending wherever it is laid, so it is laid over what it changes and the
// blocks around that, not over the whole output: the middle of the glow is left alone.
TEST(Drawing, TheEffectsLayerIsLaidOnlyNearWhereItShows) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's own allocations would read as leaks under the address sanitizer";
#endif
    const FilteringDriver driver;
    std::string why;
    auto window = filteringWindow(why);
    if (!window) GTEST_SKIP() << "no window on SDL's offscreen driver here: " << why;
    Effects fx;
    eng::Scene& s = fx.engine.scene();
    auto frame = [&s] {
        std::string error;
        auto w = filteringWindow(error);
        w->draw(s, 0);
        return w->capture();
    };
    const eng::Bitmap without = [&] {
        for (const char* name : {"Glow", "Streaks"}) s.findByName(name)->setActive(false);
        eng::Bitmap b = frame();
        for (const char* name : {"Glow", "Streaks"}) s.findByName(name)->setActive(true);
        return b;
    }();
    const eng::Bitmap with = frame();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < with.pixels.size(); ++i) changed += with.pixels[i] != without.pixels[i];
    for (int f = 0; f < 4; ++f) {  // a moving world, so the layer is what the frames keep
        fx.step(f);
        window->draw(s, 0);
        window->present();
    }
    ASSERT_EQ(window->stats().layeredPieces, 2u);
    const std::size_t laid = window->stats().layerPixels;
    EXPECT_GE(laid, changed) << "every pixel the effects change is under the layer";
    EXPECT_LE(laid, changed + with.pixels.size() / 10) << "laid over " << laid << " pixels where " << changed << " change";
}

}  // namespace

namespace {

// The game's numbers at many sizes, in both faces, in the layout and in the world.
struct Numbers {
    eng::Engine engine;
    std::vector<eng::Text*> texts;

    Numbers() {
        engine.scenes().add("numbers", [this](eng::Scene& s) {
            auto& cam = s.create("Main Camera");
            cam.setTag("MainCamera");
            cam.setPosition({0, 0, -10});
            cam.add<eng::Camera>().orthographicSize = 5;
            auto& floating = s.create("Floating");
            floating.setPosition({5.3f, -3.1f, 0});
            auto& words = floating.add<eng::TextRenderer>();
            words.text = "+25";
            words.size = 0.45f;

            auto& canvas = s.create("Canvas");
            canvas.setRect({0, 0, eng::kUiWidth, eng::kUiHeight});
            canvas.add<eng::Canvas>();
            float y = 0;
            for (int size : {7, 8, 9, 11, 14, 17, 20, 27, 36, 48, 72}) {
                for (bool bold : {false, true}) {
                    auto& o = s.create("Number", &canvas);
                    // Boxes on fractions of a pixel, as the layout gives them.
                    o.setRect({10.37f + static_cast<float>(size), y + 0.61f, 1700, static_cast<float>(size) * 1.3f});
                    auto& t = o.add<eng::Text>();
                    t.text = size % 2 ? "-0.123456789%+" : "98765.4321";
                    t.fontSize = static_cast<float>(size);
                    t.bold = bold;
                    t.align = bold ? eng::TextAlign::Right : eng::TextAlign::Left;
                    texts.push_back(&t);
                    y += static_cast<float>(size) * 1.3f;
                }
            }
        });
        engine.scenes().load(0);
        engine.frame(1.0f / 60);
    }
};

std::unique_ptr<sdl::Window> layoutWindow(bool shared, std::string& why) {
    return testing_support::glWindow(shared, why, 1920, 1080);  // one pixel per unit of the layout
}

TEST(Drawing, NumbersFromGlyphsLookAsTheirOwnTextures) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's own allocations would read as leaks under the address sanitizer";
#endif
    const FilteringDriver driver;
    std::string why;
    auto glyphs = layoutWindow(true, why);
    if (!glyphs) GTEST_SKIP() << "no window on SDL's offscreen driver here: " << why;
    auto own = layoutWindow(false, why);
    ASSERT_TRUE(own) << why;
    Numbers n;
    auto look = [&](const std::string& moment) {
        glyphs->draw(n.engine.scene(), 0);
        own->draw(n.engine.scene(), 0);
        std::string where;
        EXPECT_LE(worstChannel(glyphs->capture(), own->capture(), where), 1) << moment << " " << where;
        EXPECT_GT(glyphs->stats().sharedPictures, 0u);
        EXPECT_LT(glyphs->stats().drawCalls, own->stats().drawCalls) << "one call for the glyphs of many numbers";
        glyphs->present();
        own->present();
    };
    look("as made");
    for (const char* text : {"0", "1234567.89"}) {
        for (eng::Text* t : n.texts) t->text = text;
        look(text);
    }
}

}  // namespace

namespace {

// The renderer a window of SDL's offscreen driver draws with, by SDL's name for it.
std::string rendererName() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "";
}

// The big pictures laid onto the window through our own GL pass (a still frame kept, a background
// from its copy at drawn size, the effects' layer) look as SDL draws them, frame after frame, in a
// window of the view's shape and in one with bars, whose world is cut to the view.
TEST(Drawing, TheOwnGlPassLooksAsSdlDrawsTheSamePictures) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's own allocations would read as leaks under the address sanitizer";
#endif
    const FilteringDriver driver;
    struct Case {
        const char* name;
        int width, height;
        bool moving;  // the world scrolls (copies and the layer) or stands still (the kept frame)
    };
    for (const Case& c : {Case{"moving", 640, 360, true}, Case{"moving, with bars", 640, 420, true},
                          Case{"still", 640, 360, false}}) {
        SCOPED_TRACE(c.name);
        auto open = [&](bool gl) {
            sdl::WindowOptions o;
            o.width = c.width;
            o.height = c.height;
            o.vsync = false;
            o.draw.glPasses = gl;
            std::string why;
            return sdl::Window::open(o, why);
        };
        auto sdlOnly = open(false);
        auto own = open(true);
        if (!sdlOnly || !own) GTEST_SKIP() << "no window on SDL's offscreen driver here";
        const bool desktopGl = rendererName() == "opengl";
        Effects fx;
        eng::Scene& s = fx.engine.scene();
        std::size_t passes = 0;
        for (int frame = 0; frame < 8; ++frame) {
            if (c.moving) fx.step(frame);
            if (frame == 5) fx.glow->color.a = 0.5f;  // the layer made again
            sdlOnly->draw(s, 0);
            own->draw(s, 0);
            passes += own->stats().glPasses;
            EXPECT_EQ(sdlOnly->stats().glPasses, 0u);
            std::string where;
            EXPECT_LE(worstChannel(own->capture(), sdlOnly->capture(), where), 2) << "frame " << frame << " " << where;
            sdlOnly->present();
            own->present();
        }
        if (desktopGl) EXPECT_GT(passes, 0u) << "SDL's desktop OpenGL renderer takes our own pass";
        else std::cout << "renderer " << rendererName() << ": no GL pass of our own, the frames compared through SDL\n";
    }
}

}  // namespace
