// Pointer, key actions and typed text routed to the UI widgets: top-most first, blockers block,
// hidden and disabled layers take nothing.
#include "platform/engine/ui.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_harness.hpp"

namespace {

using engtest::Rig;
using eng::Rect;
using eng::UiInput;
using eng::Vec2;

constexpr Rect kFull{0, 0, eng::kUiWidth, eng::kUiHeight};
constexpr Rect kThrustRect{100, 700, 300, 300};
// The centre of kThrustRect, which spans 100 to 400 across and 700 to 1000 down; kElsewhere lies
// outside it.
constexpr Vec2 kOnThrust{250, 850};
constexpr Vec2 kElsewhere{1500, 200};

// The rect is laid out relative to the parent, so a child at 50,50 in a parent at 100,700 starts
// at 150,750.
eng::GameObject& uiObject(eng::Scene& s, const char* name, eng::GameObject* parent, Rect r) {
    eng::GameObject& o = s.create(name, parent);
    o.setRect(r);
    return o;
}

// Each canvas made here is a root object covering the full UI area, so widgets placed directly in
// it keep their rects as screen positions.
eng::Canvas& canvas(eng::Scene& s, const char* name, int order) {
    eng::GameObject& o = uiObject(s, name, nullptr, kFull);
    auto& c = o.add<eng::Canvas>();
    c.sortingOrder = order;
    return c;
}

// What a control went through.
struct Counts {
    int press = 0, release = 0, click = 0;
    // Lets a test compare all three counts in one check, so an unexpected release or click fails
    // along with a wrong press.
    friend bool operator==(const Counts&, const Counts&) = default;
};
// GoogleTest prints values through this operator when a check fails; without it the counts would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "{press " << c.press << ", release " << c.release << ", click " << c.click << "}";
}

// The handlers keep a reference to counts, so it must outlive the scene. The tests declare it
// before the Rig, which is therefore destroyed first.
eng::Button& button(eng::GameObject& o, Counts& counts, bool holdable = true) {
    o.add<eng::Image>();
    auto& b = o.add<eng::Button>();
    b.onClick = [&counts] { ++counts.click; };
    // Without press and release handlers the button is a plain one, which a key clicks as it goes
    // down instead of holding.
    if (holdable) {
        b.onPress = [&counts] { ++counts.press; };
        b.onRelease = [&counts] { ++counts.release; };
    }
    return b;
}

// Down and up at one point within one frame: a holdable button that takes it counts one press, one
// release and one click.
void tap(eng::Scene& s, Vec2 p) {
    UiInput::pointerDown(s, p);
    UiInput::pointerUp(s, p);
}

TEST(UiPointer, TheTopMostWidgetTakesThePointer) {
    // Two canvases with a button each over the same spot: the higher sorting order lies on top,
    // whichever was made first; with equal orders the later one does.
    const struct {
        // The orders belong to canvases made in this sequence, so {5, 0} has the earlier one on
        // top, and {2, 2} leaves the tie to the one made later.
        int firstOrder, secondOrder;
        bool firstWins;
    } cases[] = {{5, 0, true}, {0, 5, false}, {-1, 3, false}, {3, -1, true}, {2, 2, false}};
    for (const auto& c : cases) {
        Counts first, second;
        Rig rig([&](eng::Scene& s) {
            button(uiObject(s, "First", &canvas(s, "CanvasA", c.firstOrder).gameObject(), kThrustRect), first);
            button(uiObject(s, "Second", &canvas(s, "CanvasB", c.secondOrder).gameObject(), kThrustRect), second);
        });
        rig.frames(1);
        tap(rig.scene(), kOnThrust);
        // Both sides are checked, so a tap that reached both buttons, or neither, fails as well.
        EXPECT_EQ(first.click, c.firstWins ? 1 : 0) << c.firstOrder << " vs " << c.secondOrder;
        EXPECT_EQ(second.click, c.firstWins ? 0 : 1) << c.firstOrder << " vs " << c.secondOrder;
    }

    // Within a canvas, later in the hierarchy lies on top; a child lies on its parent.
    Counts back, child, front;
    Rig rig([&](eng::Scene& s) {
        eng::GameObject& root = canvas(s, "Canvas", 0).gameObject();
        // Back spans 0 to 1000 both ways, Child 0 to 500 and Front 400 to 1000. The point 450,450
        // therefore lies in all three, and 700,100 in Back alone.
        eng::GameObject& backObject = uiObject(s, "Back", &root, {0, 0, 1000, 1000});
        button(backObject, back);
        button(uiObject(s, "Child", &backObject, {0, 0, 500, 500}), child);
        button(uiObject(s, "Front", &root, {400, 400, 600, 600}), front);
    });
    rig.frames(1);  // drawn once: a control takes a touch once it has been on screen
    const struct {
        Vec2 at;
        Counts back, child, front;
    } taps[] = {
        {{100, 100}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},  // child over its parent
        {{700, 100}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},  // only the back button there
        {{450, 450}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},  // the later sibling over the child
        {{1500, 900}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},  // nothing there
    };
    for (const auto& t : taps) {
        // The taps share one rig and the counts add up, so they are cleared to let each row state
        // what its own tap did.
        back = child = front = {};
        tap(rig.scene(), t.at);
        EXPECT_EQ(back, t.back) << "at " << t.at.x << "," << t.at.y;
        EXPECT_EQ(child, t.child) << "at " << t.at.x << "," << t.at.y;
        EXPECT_EQ(front, t.front) << "at " << t.at.x << "," << t.at.y;
    }
}

TEST(UiPointer, AnIconOnAControlPassesThePointerToIt) {
    Counts counts;
    std::vector<bool> toggled;
    Rig rig([&](eng::Scene& s) {
        eng::GameObject& root = canvas(s, "Canvas", 0).gameObject();
        eng::GameObject& b = uiObject(s, "ChestButton", &root, kThrustRect);
        button(b, counts);
        // The icon covers 150 to 350 across and 750 to 950 down, so the tap at 250,850 lands on it
        // first. It has no handlers, and the press has to go up to the button that holds it.
        uiObject(s, "Icon", &b, {50, 50, 200, 200}).add<eng::Image>();  // takes the pointer itself
        eng::GameObject& t = uiObject(s, "SoundToggle", &root, {1000, 100, 100, 100});
        t.add<eng::Toggle>().onValueChanged = [&](bool on) { toggled.push_back(on); };
        // It covers 1010 to 1090 by 110 to 190, under the tap at 1050,150. The toggle's own object
        // has no image here, so the tap comes to it through this child.
        uiObject(s, "Checkmark", &t, {10, 10, 80, 80}).add<eng::Image>();
    });
    rig.frames(1);  // drawn once: a control takes a touch once it has been on screen
    tap(rig.scene(), kOnThrust);
    EXPECT_EQ(counts, (Counts{1, 1, 1}));
    tap(rig.scene(), {1050, 150});
    // A toggle starts switched off, so the single tap reports true, and reports it once.
    EXPECT_EQ(toggled, std::vector<bool>{true});
}

TEST(UiPointer, TheThrustControlReportsPressAndRelease) {
    Counts counts;
    Rig rig([&](eng::Scene& s) {
        button(uiObject(s, "TapButton", &canvas(s, "Canvas", 0).gameObject(), kThrustRect), counts);
    });
    rig.frames(1);
    eng::Scene& s = rig.scene();
    // The pointer belongs to the scene and stays usable while the rig lives, also after the object
    // is hidden below.
    auto* thrust = s.findByName("TapButton")->get<eng::Button>();

    UiInput::pointerDown(s, kOnThrust);
    EXPECT_EQ(counts, (Counts{1, 0, 0}));
    EXPECT_TRUE(thrust->pressed());
    UiInput::pointerUp(s, kElsewhere);  // let go off the control: released, not clicked
    EXPECT_EQ(counts, (Counts{1, 1, 0}));
    EXPECT_FALSE(thrust->pressed());

    // The earlier release off the control must leave nothing behind: a full tap adds one to each
    // count, giving the first click.
    tap(s, kOnThrust);
    EXPECT_EQ(counts, (Counts{2, 2, 1}));

    UiInput::pointerDown(s, kOnThrust);
    // The control is told of the release, so a hold ends, but no click is counted although the
    // pointer never left it.
    UiInput::releaseAll(s);  // focus lost
    EXPECT_EQ(counts, (Counts{3, 3, 1}));

    UiInput::pointerDown(s, kOnThrust);
    thrust->gameObject().hide();  // a hidden control lets go, so a held thrust never sticks
    EXPECT_EQ(counts, (Counts{4, 4, 1}));
    // The hide has already reported the release, so the late pointer up must not report a second
    // one or turn into a click.
    UiInput::pointerUp(s, kOnThrust);
    EXPECT_EQ(counts, (Counts{4, 4, 1}));
}

TEST(UiPointer, ABlockerOverAControlKeepsItFromBeingPressed) {
    const struct {
        const char* what;
        // Turns the given full-size object into the case's blocker. It runs while the scene is
        // built, so the first drawn frame already shows the result.
        std::function<void(eng::Scene&, eng::GameObject& blocker)> make;
        bool blocks;
    } cases[] = {
        {"image", [](eng::Scene&, eng::GameObject& o) { o.add<eng::Image>(); }, true},
        {"image in a higher canvas",
         [](eng::Scene& s, eng::GameObject& o) {
             o.add<eng::Image>();
             // Order 10 puts this canvas above the button's canvas at 0, so the blocker lies on
             // top by layer and not by its place among siblings.
             eng::GameObject& top = canvas(s, "Top", 10).gameObject();
             o.setParent(&top);
         },
         true},
        {"image that lets the pointer through",
         [](eng::Scene&, eng::GameObject& o) { o.add<eng::Image>().raycastTarget = false; }, false},
        {"text", [](eng::Scene&, eng::GameObject& o) { o.add<eng::Text>().text = "Hold to fly"; }, false},
        {"hidden image",
         [](eng::Scene&, eng::GameObject& o) {
             o.add<eng::Image>();
             o.hide();
         },
         false},
        {"disabled image", [](eng::Scene&, eng::GameObject& o) { o.add<eng::Image>().setEnabled(false); }, false},
        {"image in a disabled canvas",
         [](eng::Scene& s, eng::GameObject& o) {
             o.add<eng::Image>();
             eng::Canvas& top = canvas(s, "Top", 10);
             o.setParent(&top.gameObject());
             // The image itself stays enabled and on top; its layer alone is off, which is enough
             // to let the pointer reach the button below.
             top.setEnabled(false);
         },
         false},
    };
    for (const auto& c : cases) {
        Counts counts;
        Rig rig([&](eng::Scene& s) {
            eng::GameObject& root = canvas(s, "Canvas", 0).gameObject();
            eng::Button& b = button(uiObject(s, "TapButton", &root, kThrustRect), counts);
            b.action = "thrust";
            // The panel is made after the button under the same root, so it lies over the button
            // unless the case makes it ineffective.
            c.make(s, uiObject(s, "Training_Panel", &root, kFull));
        });
        rig.frames(1);
        eng::Scene& s = rig.scene();
        // A blocked tap must leave no trace at all, not even a press without a click.
        const Counts expected = c.blocks ? Counts{} : Counts{1, 1, 1};
        tap(s, kOnThrust);
        EXPECT_EQ(counts, expected) << c.what << ", pointer";
        // Clears the tap's counts, so that the key is judged by itself.
        counts = {};
        UiInput::actionDown(s, "thrust");  // a key presses only where a finger could
        UiInput::actionUp(s, "thrust");
        // Clicks are left out because a key on a holdable control adds a press and a release but
        // no click.
        EXPECT_EQ(counts.press, expected.press) << c.what << ", key";
        EXPECT_EQ(counts.release, expected.release) << c.what << ", key";
    }
}

TEST(UiPointer, AHiddenOrDisabledControlTakesNoInput) {
    const struct {
        const char* what;
        // Gets the canvas and the control so that each case can switch off a different level: the
        // layer, the panel between, the object or the button on it.
        std::function<void(eng::Canvas&, eng::GameObject& control)> off;
    } cases[] = {
        {"canvas disabled", [](eng::Canvas& c, eng::GameObject&) { c.setEnabled(false); }},
        {"canvas hidden", [](eng::Canvas& c, eng::GameObject&) { c.gameObject().hide(); }},
        {"control hidden", [](eng::Canvas&, eng::GameObject& o) { o.hide(); }},
        {"control's panel hidden", [](eng::Canvas&, eng::GameObject& o) { o.parent()->hide(); }},
        {"button disabled", [](eng::Canvas&, eng::GameObject& o) { o.get<eng::Button>()->setEnabled(false); }},
        {"not interactable", [](eng::Canvas&, eng::GameObject& o) { o.get<eng::Button>()->interactable = false; }},
    };
    for (const auto& c : cases) {
        Counts counts;
        eng::Canvas* cv = nullptr;
        Rig rig([&](eng::Scene& s) {
            cv = &canvas(s, "Canvas", 0);
            // A panel between canvas and button gives the parent case something to hide other than
            // the canvas object.
            eng::GameObject& panel = uiObject(s, "Panel", &cv->gameObject(), kFull);
            button(uiObject(s, "TapButton", &panel, kThrustRect), counts).action = "thrust";
        });
        rig.frames(1);
        eng::Scene& s = rig.scene();
        eng::GameObject& control = *s.findByName("TapButton");
        // The switch comes after a drawn frame. The control has been on screen by then, so what
        // turns the input away is its new state and not that it was unseen.
        c.off(*cv, control);
        tap(s, kOnThrust);
        UiInput::actionDown(s, "thrust");
        UiInput::actionUp(s, "thrust");
        // The scripted click reports whether the control took it, and the counts below confirm
        // that no handler ran by any of the three routes.
        EXPECT_FALSE(UiInput::click(control)) << c.what << ": a script pressed a control a player could not";
        EXPECT_EQ(counts, Counts{}) << c.what;
    }
}

TEST(UiPointer, AKeyActionPressesItsControl) {
    Counts thrust, pause;
    Rig rig([&](eng::Scene& s) {
        eng::GameObject& root = canvas(s, "Canvas", 0).gameObject();
        button(uiObject(s, "TapButton", &root, kThrustRect), thrust).action = "thrust";
        // Passing false leaves out the press and release handlers, which makes this the plain
        // control that its key clicks.
        button(uiObject(s, "PauseGame", &root, {1700, 50, 100, 100}), pause, false).action = "pause";
    });
    rig.frames(1);  // on screen: a key presses only a control the player has seen
    eng::Scene& s = rig.scene();
    UiInput::actionDown(s, "thrust");
    EXPECT_EQ(thrust, (Counts{1, 0, 0}));
    UiInput::actionDown(s, "thrust");  // a held key does not press again
    EXPECT_EQ(thrust, (Counts{1, 0, 0}));
    UiInput::actionUp(s, "thrust");
    // The key coming up ends the hold with one release, although the key went down twice.
    EXPECT_EQ(thrust.release, 1);
    UiInput::actionDown(s, "pause");  // a plain control is clicked by its key
    EXPECT_EQ(pause.click, 1);
    // An action that no control carries is ignored, and the press count of the thrust button stays
    // at 1.
    UiInput::actionDown(s, "unbound");
    EXPECT_EQ(thrust.press, 1);
}

TEST(UiToggle, AChangeNotifiesOnceWithTheNewState) {
    std::vector<bool> changes;
    // Set while the scene is built and owned by it, so it can be used for as long as the rig
    // lives.
    eng::Toggle* toggle = nullptr;
    Rig rig([&](eng::Scene& s) {
        eng::GameObject& o = uiObject(s, "SoundToggle", &canvas(s, "Canvas", 0).gameObject(), kThrustRect);
        o.add<eng::Image>();
        toggle = &o.add<eng::Toggle>();
        toggle->onValueChanged = [&](bool on) { changes.push_back(on); };
    });
    rig.frames(1);  // drawn once: a control takes a touch once it has been on screen
    eng::Scene& s = rig.scene();
    tap(s, kOnThrust);
    EXPECT_TRUE(toggle->isOn());
    tap(s, kOnThrust);
    // Two taps switch it on and off again, with one call for each carrying the state after the
    // change.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // The second tap left the toggle off, so this asks for the state it already has. The next line
    // switches it on silently, which makes the setIsOn(false) after it a real change and the third
    // call.
    toggle->setIsOn(false);  // no change, no call
    toggle->setIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 2u);
    toggle->setIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, false}));

    // A click from code goes the same way as a tap: it flips the toggle from off to on and
    // notifies, the fourth change.
    EXPECT_TRUE(UiInput::click(toggle->gameObject()));
    EXPECT_EQ(changes.back(), true);
    // From here neither a tap nor a click from code may flip it, so the number of changes stays at
    // 4.
    toggle->interactable = false;
    tap(s, kOnThrust);
    EXPECT_FALSE(UiInput::click(toggle->gameObject()));
    EXPECT_EQ(changes.size(), 4u);
}

TEST(UiInputField, TypedTextStopsAtTheMaximumLengthInCharacters) {
    std::vector<std::string> ended;
    eng::InputField* field = nullptr;
    Rig rig([&](eng::Scene& s) {
        eng::GameObject& o = uiObject(s, "PromoField", &canvas(s, "Canvas", 0).gameObject(), kThrustRect);
        field = &o.add<eng::InputField>();
        field->maxLength = 5;
        field->onEndEdit = [&](const std::string& t) { ended.push_back(t); };
    });
    rig.frames(1);  // drawn once: a control takes a touch once it has been on screen
    eng::Scene& s = rig.scene();
    UiInput::text(s, "ignored");  // not focused yet
    EXPECT_EQ(field->text, "");

    UiInput::pointerDown(s, kOnThrust);
    // The rest of the test types into the field, so it stops here if the press did not give it
    // focus.
    ASSERT_TRUE(field->focused());
    UiInput::text(s, "SAU");
    // Three characters are in and two more fit, so "CE" is taken and "RS!" is dropped. The part
    // that fits is kept instead of the whole piece being refused.
    UiInput::text(s, "CERS!");
    EXPECT_EQ(field->text, "SAUCE");
    UiInput::backspace(s);
    // With "SAUC" in the field one place is left, so the first é goes in and the second is
    // dropped. Each takes two bytes in UTF-8, so a limit of 5 counted in bytes would have no room
    // for a whole one.
    UiInput::text(s, "éé");  // characters, not bytes
    EXPECT_EQ(field->text, "SAUCé");
    // Removes the whole é; taking off one byte would leave a broken character behind "SAUC".
    UiInput::backspace(s);
    EXPECT_EQ(field->text, "SAUC");

    // Submitting drops the focus and hands over the text once, without clearing it.
    UiInput::submit(s);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, std::vector<std::string>{"SAUC"});

    UiInput::pointerDown(s, kOnThrust);
    // A new focus continues after the text already there, so "SAUC" becomes "SAUCX", just at the
    // limit of 5.
    UiInput::text(s, "X");
    UiInput::pointerDown(s, kElsewhere);  // a press elsewhere ends the edit
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"SAUC", "SAUCX"}));

    field->maxLength = 0;  // no limit
    // Focus can also be given from code, without a press; the ten digits then all follow the five
    // characters kept from before.
    field->focus(true);
    UiInput::text(s, "0123456789");
    EXPECT_EQ(field->text, "SAUCX0123456789");
}

}  // namespace

namespace {
// A control takes a touch or its key only once it has been on screen where it lies: one shown,
// moved or brought back by an earlier event of the same frame was never seen there, and a frame
// later it is.
TEST(UiPointer, AControlTakesATouchOnlyOnceItWasDrawnWhereItLies) {
    using Step = std::function<void(Rig&, eng::GameObject& control, eng::Canvas& layer)>;
    const struct {
        const char* what;
        // The step gets the rig as well, because one case has to draw a frame of its own before it
        // hides the control.
        Step before;  // then a frame is drawn
        Step change;  // in the frame of the tap
    } cases[] = {
        {"shown", [](Rig&, eng::GameObject& control, eng::Canvas&) { control.hide(); },
         [](Rig&, eng::GameObject& control, eng::Canvas&) { control.show(); }},
        {"moved under the finger",
         [](Rig&, eng::GameObject& control, eng::Canvas&) {
             // Moved 50 to the left, the control spans 50 to 350 and still holds the tapped point
             // at 250. It lies under the finger before and after the move, so the tap is refused
             // only because it was not drawn at its new place.
             control.setRect({kThrustRect.x - 50, kThrustRect.y, kThrustRect.w, kThrustRect.h});
         },
         [](Rig&, eng::GameObject& control, eng::Canvas&) { control.setRect(kThrustRect); }},
        {"drawn, hidden for a frame, then shown again where it was",
         [](Rig& rig, eng::GameObject& control, eng::Canvas&) {
             // This frame draws the control at its final place before it is hidden. Having been
             // seen at some earlier time is not enough; it must have been on screen in the latest
             // frame.
             rig.frames(1);
             control.hide();
         },
         [](Rig&, eng::GameObject& control, eng::Canvas&) { control.show(); }},
        {"its layer switched on", [](Rig&, eng::GameObject&, eng::Canvas& layer) { layer.setEnabled(false); },
         [](Rig&, eng::GameObject&, eng::Canvas& layer) { layer.setEnabled(true); }},
    };
    for (const auto& c : cases) {
        Counts counts;
        eng::Canvas* layer = nullptr;
        Rig rig([&](eng::Scene& s) {
            layer = &canvas(s, "Canvas", 0);
            button(uiObject(s, "Control", &layer->gameObject(), kThrustRect), counts).action = "thrust";
        });
        // No frame has been drawn yet, so the first step can hide or move the control before it is
        // ever on screen.
        eng::GameObject& control = *rig.scene().findByName("Control");
        c.before(rig, control, *layer);
        // Draws the state left by the first step, so the change that follows happens after the
        // latest drawing.
        rig.frames(1);
        c.change(rig, control, *layer);
        // Pointer and key are both tried with no frame in between, since both depend on what was
        // last drawn.
        tap(rig.scene(), kOnThrust);
        UiInput::actionDown(rig.scene(), "thrust");
        UiInput::actionUp(rig.scene(), "thrust");
        EXPECT_EQ(counts, (Counts{})) << c.what << " in the frame of the tap and the key";
        // Nothing changes in this frame except that the control is drawn where it now lies, which
        // is what makes the same input count.
        rig.frames(1);
        tap(rig.scene(), kOnThrust);
        EXPECT_EQ(counts, (Counts{1, 1, 1})) << c.what << ", a frame before the tap";
        UiInput::actionDown(rig.scene(), "thrust");
        UiInput::actionUp(rig.scene(), "thrust");
        // The key adds a press and a release to the tap's counts, but no click, so the last number
        // stays at 1.
        EXPECT_EQ(counts, (Counts{2, 2, 1})) << c.what << ", a frame before the key";
    }
}

TEST(UiPointer, ALayerSwitchedOffSilencesTheLayersNestedInIt) {
    // A page's own layer, with a raised layer inside it for a highlighted button.
    Counts counts;
    eng::Canvas* page = nullptr;
    Rig rig([&](eng::Scene& s) {
        page = &canvas(s, "Page", 1);
        auto& inner = uiObject(s, "Raised", &page->gameObject(), kFull);
        // The inner canvas has its own order, 3 against the page's 1, so it is sorted as a layer
        // in its own right while still hanging under the page.
        inner.add<eng::Canvas>().sortingOrder = 3;
        button(uiObject(s, "Highlighted", &inner, kThrustRect), counts);
    });
    rig.frames(1);
    // Shows first that the nested button takes a tap, so that its silence later comes from the
    // page being switched off.
    tap(rig.scene(), kOnThrust);
    EXPECT_EQ(counts.click, 1);
    // Only the outer canvas is disabled; the inner one stays enabled by itself and has to follow
    // its ancestor.
    page->setEnabled(false);
    tap(rig.scene(), kOnThrust);
    EXPECT_EQ(counts.click, 1) << "the nested layer is not drawn, so it takes no pointer";
    // All that this scene shows lies under the page, so nothing may be left to draw. Drawing and
    // input must agree, or a player could press what is not visible.
    EXPECT_TRUE(UiInput::drawOrder(rig.scene()).empty());
}
}  // namespace
