// Mouse and touch are one pointer, keys and gamepad buttons hold the game's actions, and leaving
// the window lets go of everything and pauses. SDL events are made by hand and fed through the
// same translation the window uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/app_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "platform/sdl/input.hpp"
#include "platform/sdl/sdl_events.hpp"

namespace {

using T = sdl::InputEvent::Type;

class PauseProbe : public eng::FocusListener {
public:
    int lost = 0;
    void onFocusLost() override { ++lost; }
};

// A scene with a clickable button at the centre (reference 860..1060 x 490..590), a thrust
// control over the left half and a text field at the top.
struct InputRig {
    eng::Engine engine;
    sdl::EventTranslator translator;
    sdl::InputRouter router;
    sdl::ViewGeometry view{1280, 720, 1280, 720};
    int clicks = 0, thrustPresses = 0, thrustReleases = 0, pauses = 0;
    eng::InputField* field = nullptr;
    PauseProbe* probe = nullptr;

    InputRig() {
        engine.scenes().add("input", [this](eng::Scene& s) {
            auto& canvas = s.create("Canvas");
            canvas.setRect({0, 0, eng::kUiWidth, eng::kUiHeight});
            canvas.add<eng::Canvas>();
            auto& thrust = s.create("Thrust", &canvas);
            thrust.setRect({0, 200, 800, 880});
            auto& t = thrust.add<eng::Button>();
            t.action = "thrust";
            t.onPress = [this] { ++thrustPresses; };
            t.onRelease = [this] { ++thrustReleases; };
            auto& pause = s.create("PauseButton", &canvas);
            pause.setRect({1800, 0, 120, 120});
            auto& p = pause.add<eng::Button>();
            p.action = "pause";
            p.onClick = [this] { ++pauses; };
            auto& b = s.create("StartGame", &canvas);
            b.setRect({860, 490, 200, 100});
            b.add<eng::Button>().onClick = [this] { ++clicks; };
            auto& f = s.create("Code", &canvas);
            f.setRect({860, 40, 400, 80});
            field = &f.add<eng::InputField>();
            probe = &s.create("Pause").add<PauseProbe>();
        });
        engine.scenes().load(0);
        engine.frame(1.0f / 60);
    }

    void feed(const SDL_Event& e) {
        for (const sdl::InputEvent& ie : translator.translate(e, view)) router.apply(ie, engine.scene());
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 3) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        feed(e);
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        feed(e);
    }
    void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        feed(e);
    }
    void pad(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        feed(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        feed(e);
    }
};

TEST(Pointer, ATapCountsOnceThoughSdlAlsoSendsItAsAMouseClick) {
    InputRig rig;
    // What SDL sends for one tap on the centre: the touch, then the mouse events it makes of it.
    rig.finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    rig.mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID);
    rig.finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    rig.mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(rig.clicks, 1);
}

TEST(Pointer, AMouseClickCountsOnceAndTouchesMadeFromItAreDropped) {
    InputRig rig;
    rig.mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    rig.finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    rig.mouse(SDL_MOUSEBUTTONUP, 640, 360);
    rig.finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    EXPECT_EQ(rig.clicks, 1);
    // The right button is not the pointer.
    rig.mouse(SDL_MOUSEBUTTONDOWN, 640, 360, 0, SDL_BUTTON_RIGHT);
    rig.mouse(SDL_MOUSEBUTTONUP, 640, 360, 0, SDL_BUTTON_RIGHT);
    EXPECT_EQ(rig.clicks, 1);
}

TEST(Pointer, ASecondFingerDoesNotTakeThePointerFromTheFirst) {
    InputRig rig;
    rig.finger(SDL_FINGERDOWN, 1, 0.1f, 0.8f);  // holds the thrust (left half)
    rig.finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);  // lands on the button meanwhile
    rig.finger(SDL_FINGERUP, 2, 0.5f, 0.5f);
    EXPECT_EQ(rig.thrustPresses, 1);
    EXPECT_EQ(rig.thrustReleases, 0) << "the second finger lifting lets nothing go";
    EXPECT_EQ(rig.clicks, 0);
    rig.finger(SDL_FINGERUP, 1, 0.1f, 0.8f);
    EXPECT_EQ(rig.thrustReleases, 1);
}

TEST(Pointer, ClicksLandThroughTheLetterbox) {
    InputRig rig;
    // A square window: the layout's centre is still the window's centre, the bars hit nothing.
    rig.view = {1000, 1000, 1000, 1000};
    rig.mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
    rig.mouse(SDL_MOUSEBUTTONUP, 500, 500);
    EXPECT_EQ(rig.clicks, 1);
    // Near the top of the window, on the bar: the layout's pause button corner is not there.
    rig.mouse(SDL_MOUSEBUTTONDOWN, 990, 10);
    rig.mouse(SDL_MOUSEBUTTONUP, 990, 10);
    EXPECT_EQ(rig.pauses, 0);
    // On a high-DPI screen the same window units land on the same control.
    rig.view = {1280, 720, 2560, 1440};
    rig.mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    rig.mouse(SDL_MOUSEBUTTONUP, 640, 360);
    EXPECT_EQ(rig.clicks, 2);
}

TEST(Keys, SpaceUpAndTheGamepadHoldTheThrustUntilAllLetGo) {
    InputRig rig;
    rig.key(SDL_KEYDOWN, SDLK_SPACE);
    rig.key(SDL_KEYDOWN, SDLK_SPACE, true);  // held: the key repeats
    rig.key(SDL_KEYDOWN, SDLK_UP);
    rig.pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(rig.thrustPresses, 1);
    rig.key(SDL_KEYUP, SDLK_SPACE);
    rig.key(SDL_KEYUP, SDLK_UP);
    EXPECT_EQ(rig.thrustReleases, 0) << "the gamepad still holds it";
    rig.pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(rig.thrustReleases, 1);
    rig.key(SDL_KEYUP, SDLK_UP);  // an extra release does nothing
    EXPECT_EQ(rig.thrustReleases, 1);
}

TEST(Keys, EscapeAndStartPressPause) {
    InputRig rig;
    rig.key(SDL_KEYDOWN, SDLK_ESCAPE);
    rig.key(SDL_KEYDOWN, SDLK_ESCAPE, true);
    rig.key(SDL_KEYUP, SDLK_ESCAPE);
    rig.pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    rig.pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(rig.pauses, 2);
}

TEST(Keys, TypingGoesToTheFocusedField) {
    InputRig rig;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "ab", sizeof(text.text.text));
    rig.feed(text);
    EXPECT_EQ(rig.field->text, "") << "no field has focus yet";

    rig.mouse(SDL_MOUSEBUTTONDOWN, 700, 40);  // on the field
    rig.mouse(SDL_MOUSEBUTTONUP, 700, 40);
    ASSERT_TRUE(rig.field->focused());
    SDL_strlcpy(text.text.text, "GEM\xC3\xA9", sizeof(text.text.text));
    rig.feed(text);
    rig.key(SDL_KEYDOWN, SDLK_BACKSPACE);
    rig.key(SDL_KEYDOWN, SDLK_BACKSPACE, true);  // Backspace does repeat
    EXPECT_EQ(rig.field->text, "GE");
    rig.key(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_FALSE(rig.field->focused());
}

TEST(Focus, LeavingLetsGoOfTheThrustAndPausesTheRun) {
    struct Row {
        Uint32 type;
        Uint8 window;
        const char* what;
    };
    for (Row r : {Row{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, "focus lost"},
                  Row{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, "minimized"},
                  Row{SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, "hidden (a browser tab in the background)"},
                  Row{SDL_APP_WILLENTERBACKGROUND, 0, "going to the background"},
                  Row{SDL_APP_DIDENTERBACKGROUND, 0, "in the background"}}) {
        InputRig rig;
        rig.key(SDL_KEYDOWN, SDLK_SPACE);
        SDL_Event e{};
        e.type = r.type;
        e.window.event = r.window;
        const auto events = rig.translator.translate(e, rig.view);
        ASSERT_EQ(events.size(), 1u) << r.what;
        EXPECT_EQ(events[0].type, T::FocusLost) << r.what;
        EXPECT_FALSE(rig.router.apply(events[0], rig.engine.scene())) << "the app stops its clock too: " << r.what;
        EXPECT_EQ(rig.thrustReleases, 1) << r.what;
        EXPECT_EQ(rig.probe->lost, 1) << r.what;
        // Coming back, the keys start from nothing held: Space works at once.
        rig.key(SDL_KEYUP, SDLK_SPACE);
        rig.key(SDL_KEYDOWN, SDLK_SPACE);
        EXPECT_EQ(rig.thrustPresses, 2) << r.what;
    }
}

TEST(Focus, WindowEventsReachTheApp) {
    InputRig rig;
    struct Row {
        SDL_Event event;
        T expected;
    };
    SDL_Event quit{}, gained{}, f11{};
    quit.type = SDL_QUIT;
    gained.type = SDL_WINDOWEVENT;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    for (const Row& r : {Row{quit, T::Quit}, Row{gained, T::FocusGained}, Row{f11, T::ToggleFullscreen}}) {
        const auto events = rig.translator.translate(r.event, rig.view);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, r.expected);
        EXPECT_FALSE(rig.router.apply(events[0], rig.engine.scene()));
    }
}

}  // namespace
