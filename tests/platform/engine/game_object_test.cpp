// Objects: the transform through a hierarchy, templates placed in the world, and lookups.
#include "platform/engine/game_object.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_harness.hpp"

namespace {

using engtest::Rig;
using eng::Vec2;
using eng::Vec3;

// Compares each axis on its own within 1e-4, because the sine and cosine of a quarter turn are not
// exact in floats and equality would fail on correct results. `what` tells the calls apart in a
// failure message.
void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// A local place is scaled first, then turned, then moved by the parent. With the parent at (2, 1),
// turned 90 degrees and scaled by 2, local (1, 0) becomes (2, 0), then (0, 2), then world (2, 3).
// The depth is untouched: a local z of 5 stays 5.
TEST(GameObject, TheTransformComposesThroughTheHierarchy) {
    Rig rig([](eng::Scene&) {});
    eng::Scene& s = rig.scene();
    eng::GameObject& parent = s.create("Parallaxer");
    parent.setPosition({2, 1, 0});
    parent.setRotation(90);
    parent.setLocalScale({2, 2});
    eng::GameObject& child = s.create("Asteroid", &parent);

    const struct {
        Vec3 local;
        Vec3 world;
    } cases[] = {{{0, 0, 0}, {2, 1, 0}}, {{1, 0, 0}, {2, 3, 0}}, {{0, 1, 0}, {0, 1, 0}}, {{1, 1, 5}, {0, 3, 5}}};
    // Each case runs both ways. The way back must undo the parent's steps in reverse: (2, 3) less
    // (2, 1) is (0, 2), turned back is (2, 0), halved is (1, 0).
    for (const auto& c : cases) {
        child.setLocalPosition(c.local);
        expectNear(child.position(), c.world, "local to world");
        child.setPosition(c.world);
        expectNear(child.localPosition(), c.local, "world back to local");
    }
    EXPECT_FLOAT_EQ(child.rotation(), 90);
    EXPECT_EQ(child.lossyScale(), (Vec2{2, 2}));

    // Re-parenting keeps the world place unless asked not to.
    child.setLocalPosition({1, 0, 0});
    // Leaving the parent folds what the parent gave into the object's own values, so its turn of
    // 90 and scale of 2 must survive along with its place.
    child.setParent(nullptr);
    expectNear(child.position(), {2, 3, 0}, "kept world position");
    EXPECT_FLOAT_EQ(child.rotation(), 90);
    EXPECT_EQ(child.lossyScale(), (Vec2{2, 2}));
    EXPECT_TRUE(parent.children().empty());
    // With `false` the local numbers stay as they are and are read in the new parent's frame, so
    // the object jumps in the world: local (2, 3) now means world (-4, 5).
    child.setParent(&parent, false);
    expectNear(child.localPosition(), {2, 3, 0}, "kept local position");

    // A move along the object's own axes: rotated 90 degrees, "right" is up in the world.
    eng::GameObject& rocket = s.create("Rocket");
    rocket.setRotation(90);
    rocket.translate({1, 0, 0});
    expectNear(rocket.position(), {0, 1, 0}, "translate along own axes");
}

// Nine kinds of change on three levels give 27 runs, each in a new scene so that no earlier change
// can count as the one being looked for.
TEST(GameObject, EveryTransformChangeOfAnObjectOrOneAboveItIsSeenSinceTheTickBefore) {
    // Each change is made on the object, its parent or its grandparent; a sibling of the object
    // and objects below a changed one's own level are left out of what changes.
    struct Row {
        const char* what;
        std::function<void(eng::GameObject&)> change;
        // Both kinds of re-parenting count as a turn or scale, although "Aside" has neither: a new
        // parent can change what the object inherits, so code that skips work on pure moves must
        // not skip this.
        bool turnsOrScales;
    };
    const Row rows[] = {
        {"setLocalPosition", [](eng::GameObject& o) { o.setLocalPosition({1, 2, 0}); }, false},
        {"setPosition", [](eng::GameObject& o) { o.setPosition({-3, 0, 0}); }, false},
        {"translate", [](eng::GameObject& o) { o.translate({0.5f, 0, 0}); }, false},
        {"setLocalRotation", [](eng::GameObject& o) { o.setLocalRotation(30); }, true},
        {"setRotation", [](eng::GameObject& o) { o.setRotation(-45); }, true},
        {"rotate", [](eng::GameObject& o) { o.rotate(10); }, true},
        {"setLocalScale", [](eng::GameObject& o) { o.setLocalScale({2, 1}); }, true},
        {"setParent, keeping the world place", [](eng::GameObject& o) { o.setParent(o.scene().findByName("Aside")); }, true},
        {"setParent, keeping the local place", [](eng::GameObject& o) { o.setParent(o.scene().findByName("Aside"), false); }, true},
    };
    for (const Row& r : rows) {
        for (int level = 0; level < 3; ++level) {
            Rig rig([](eng::Scene&) {});
            eng::Scene& s = rig.scene();
            s.create("Aside").setPosition({4, 4, 0});
            eng::GameObject& top = s.create("Top");
            eng::GameObject& mid = s.create("Mid", &top);
            eng::GameObject& leaf = s.create("Leaf", &mid);
            eng::GameObject& sibling = s.create("Sibling", &mid);
            // The index is the distance above the leaf: 0 is the leaf itself, 1 its parent, 2 its
            // grandparent.
            eng::GameObject* changed[] = {&leaf, &mid, &top};
            // The tick has to be read before the change. The query right after it must say no, so
            // a change counts when it is later than the tick, not when it is equal to it.
            const std::uint64_t tick = leaf.transformTick();
            const std::string what = std::string(r.what) + " on level " + std::to_string(level);
            EXPECT_FALSE(leaf.transformChangedSince(tick)) << what << ": nothing changed yet";
            r.change(*changed[level]);
            EXPECT_TRUE(leaf.transformChangedSince(tick)) << what;
            EXPECT_EQ(leaf.rotationOrScaleChangedSince(tick), r.turnsOrScales) << what;
            // Changes travel down, not sideways: the sibling hangs under "Mid" and sees what
            // happens to "Mid" or "Top", but not what happens to the leaf.
            EXPECT_EQ(sibling.transformChangedSince(tick), level > 0) << what << ", seen from a sibling";
            EXPECT_FALSE(leaf.transformChangedSince(leaf.transformTick())) << what << ": nothing since";
        }
    }
}

TEST(GameObject, ATemplateIsPlacedInTheWorldAndWakesWhole) {
    struct Part : eng::Component {
        bool sawSibling = false;
        // The sibling count is taken at the moment of waking. "Glow" is made before "Shine", so
        // waking it as soon as its component was added would find one child instead of two.
        void awake() override { sawSibling = gameObject().parent() && gameObject().parent()->children().size() == 2; }
    };
    Rig rig([](eng::Scene&) {});
    eng::Scene& s = rig.scene();
    const eng::Template& crystal = s.addTemplate("Crystal", [](eng::GameObject& root) {
        root.setTag("CrystalZone");
        eng::Scene& sc = root.scene();
        sc.create("Glow", &root).add<Part>();
        sc.create("Shine", &root).setLocalPosition({0.5f, 0, 0});
    });
    eng::GameObject& holder = s.create("Spawner");
    holder.setPosition({10, 0, 0});
    // The place given is a world place even though a parent is given too. The holder stands at x =
    // 10, so the copy has to end at world x = 12, not 22.
    eng::GameObject& copy = s.instantiate(crystal, {12, 3, 0}, 45, &holder);
    EXPECT_EQ(copy.name(), "Crystal");
    EXPECT_EQ(copy.parent(), &holder);
    expectNear(copy.position(), {12, 3, 0}, "the copy's world place");
    EXPECT_FLOAT_EQ(copy.rotation(), 45);
    EXPECT_EQ(s.findWithTag("CrystalZone"), &copy);
    auto* glow = copy.getInChildren<Part>();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->sawSibling) << "a part woke before the rest of its template existed";
}

// Of the two objects named "Panel" the hidden one is made first, so a search that returned the
// first match by name would fail here.
TEST(GameObject, LookupsByNameFindHiddenObjectsButPreferShownOnes) {
    Rig rig([](eng::Scene& s) {
        s.create("RestartButton").hide();
        s.create("Panel").hide();
        s.create("Panel");
    });
    eng::Scene& s = rig.scene();
    ASSERT_NE(s.findByName("RestartButton"), nullptr);
    EXPECT_FALSE(s.findByName("RestartButton")->activeSelf());
    EXPECT_TRUE(s.findByName("Panel")->activeSelf());
    EXPECT_EQ(s.findByName("Nothing"), nullptr);
}

TEST(GameObject, ShowingAndHidingSkipsWhatTheLayoutLeftOut) {
    Rig rig([](eng::Scene&) {});
    eng::Scene& s = rig.scene();
    eng::GameObject& page = s.create("Page");
    eng::setShown(page, false);
    EXPECT_FALSE(page.activeSelf());
    eng::flipShown(page);
    EXPECT_TRUE(page.activeSelf());
    eng::flipShown(page);
    EXPECT_FALSE(page.activeSelf());

    const std::vector<eng::Ref<eng::GameObject>> list{&page, nullptr};
    eng::setShown(list, 0, true);
    EXPECT_TRUE(page.activeSelf());
    // The three indices are one before the list, the empty entry, and one past the end.
    for (int at : {-1, 1, 2}) eng::setShown(list, at, false);  // an empty place, or none at all
    EXPECT_TRUE(page.activeSelf()) << "only the object at its own place changes";
    // An empty reference must be ignored. Nothing is checked afterwards: getting past these two
    // calls is the test.
    eng::setShown(eng::Ref<eng::GameObject>(), true);
    eng::flipShown(eng::Ref<eng::GameObject>());
}

TEST(GameObject, AnObjectIsActiveInTheHierarchyOnlyWhileItAndEveryParentAreShown) {
    Rig rig([](eng::Scene&) {});
    eng::Scene& s = rig.scene();
    eng::GameObject& page = s.create("Page");
    eng::GameObject& panel = s.create("Panel", &page);
    eng::GameObject& button = s.create("Button", &panel);
    eng::GameObject& shelf = s.create("Shelf");
    shelf.hide();
    // The steps share one set of objects and build on each other, so their order matters. The
    // three flags are what each object must answer after the step, not what was set on it.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool page, panel, button;
    };
    const Step steps[] = {
        {"all shown", [] {}, true, true, true},
        {"page hidden", [&] { page.hide(); }, false, false, false},
        {"panel hidden under a hidden page", [&] { panel.hide(); }, false, false, false},
        {"page shown, panel still hidden", [&] { page.show(); }, true, false, false},
        {"button moved onto the page", [&] { button.setParent(&page); }, true, false, true},
        {"button moved onto a hidden shelf", [&] { button.setParent(&shelf); }, true, false, false},
        {"shelf shown", [&] { shelf.show(); }, true, false, true},
        {"panel moved onto the shelf and shown", [&] { panel.setParent(&shelf), panel.show(); }, true, true, true},
        {"button back under the panel, shelf hidden", [&] { button.setParent(&panel), shelf.hide(); }, true, false, false},
        {"panel taken off the shelf", [&] { panel.setParent(nullptr); }, true, true, true},
    };
    // An object's own flag outlives what happens above it. The button is never hidden itself, so
    // moving it from the hidden panel to the shown page is enough to make it active.
    for (const Step& st : steps) {
        st.act();
        EXPECT_EQ(page.activeInHierarchy(), st.page) << st.what;
        EXPECT_EQ(panel.activeInHierarchy(), st.panel) << st.what;
        EXPECT_EQ(button.activeInHierarchy(), st.button) << st.what;
    }
}

// Components for the searches by class: a base, two classes of it, another base beside Component.
struct Shape : eng::Component {};
struct Round : Shape {};
struct Square final : Shape {};
// This base does not derive from Component, so a search for it must cross from one base of `Ear`
// to the other, where the pointer may have a different value.
struct Listens {
    virtual ~Listens() = default;
    int heard = 0;
};
struct Ear : eng::Component, Listens {};
template <int N>
struct Numbered : eng::Component {};

// The fold adds the components in the order 0, 1, 2 and so on, which puts `Numbered<N>` at index
// N. `countFound` relies on that order.
template <int... N>
void addNumbered(eng::GameObject& o, std::integer_sequence<int, N...>) {
    (o.add<Numbered<N>>(), ...);
}
// Adds 1 for each class whose search returns the very component at its own index, so the sum
// equals the number of classes only if no search returned another class's component.
template <int... N>
int countFound(const eng::GameObject& o, std::integer_sequence<int, N...>) {
    return ((o.get<Numbered<N>>() == o.components()[static_cast<std::size_t>(N)].get() ? 1 : 0) + ...);
}

TEST(GameObject, SearchesByClassFindAComponentThroughEachOfItsBases) {
    Rig rig([](eng::Scene&) {});
    eng::Scene& s = rig.scene();
    eng::GameObject& a = s.create("A");
    auto& ear = a.add<Ear>();
    auto& round = a.add<Round>();
    eng::GameObject& b = s.create("B");
    auto& square = b.add<Square>();
    // Asked twice each: the second answer comes from what the first one learnt.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(a.get<Shape>(), &round) << "pass " << pass;
        EXPECT_EQ(a.get<Round>(), &round);
        EXPECT_EQ(a.get<Square>(), nullptr);
        EXPECT_EQ(b.get<Shape>(), &square);
        EXPECT_EQ(b.get<Round>(), nullptr);
        EXPECT_EQ(a.get<eng::Component>(), &ear) << "every component is a Component";
        Listens* l = a.get<Listens>();
        ASSERT_EQ(l, static_cast<Listens*>(&ear)) << "the other base, at its own address";
        // Writing through the found pointer and reading `ear.heard` at the end shows that it
        // points into the real component: one increment in each of two passes makes 2.
        ++l->heard;
        EXPECT_EQ(b.get<Listens>(), nullptr);
        // The order is part of the check: `round` sits on the object made first.
        EXPECT_EQ(s.findAll<Shape>(), (std::vector<Shape*>{&round, &square}));
        EXPECT_EQ(s.find<Ear>(), &ear);
    }
    EXPECT_EQ(ear.heard, 2);
}

TEST(GameObject, SearchesByClassStayRightForMoreClassesThanAreRemembered) {
    Rig rig([](eng::Scene&) {});
    eng::GameObject& o = rig.scene().create("Crowd");
    constexpr auto kClasses = std::make_integer_sequence<int, 80>{};
    addNumbered(o, kClasses);
    // Every one of the 80 components is asked about all 80 classes on the way to its own.
    for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(countFound(o, kClasses), 80) << "pass " << pass;
}

}  // namespace
