// The lifecycle of objects and components in a scene: wake, start, frame, removal, start order,
// survivors across scene loads and background loading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_harness.hpp"

namespace {

using engtest::CallLog;
using engtest::kFrame;
using engtest::Probe;
using engtest::Rig;
using ::testing::ElementsAre;

// The log lines written since `from`.
CallLog since(const CallLog& log, std::size_t from) { return CallLog(log.begin() + static_cast<std::ptrdiff_t>(from), log.end()); }

int indexOf(const CallLog& log, const std::string& line) {
    const auto it = std::find(log.begin(), log.end(), line);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

// Builds two active objects and one created hidden, each with a probe.
void buildThree(eng::Scene& s, CallLog& log) {
    s.create("A").add<Probe>("A", log);
    s.create("B").add<Probe>("B", log);
    eng::GameObject& hidden = s.create("Hidden");
    hidden.add<Probe>("Hidden", log);
    hidden.hide();
}

TEST(SceneLifecycle, EveryBuiltObjectWakesBeforeAnyStartAndStartsBeforeItsFirstFrame) {
    CallLog log;
    Rig rig([&](eng::Scene& s) { buildThree(s, log); });
    // Loading the first scene builds it at once: all awake and enable, nothing started yet.
    EXPECT_THAT(log, ElementsAre("A.awake", "A.enable", "B.awake", "B.enable"));

    rig.frames(1);  // 1/60 s owes no fixed step yet
    EXPECT_THAT(since(log, 4), ElementsAre("A.start", "B.start", "A.update", "B.update"));
    rig.frames(1);  // 2/60 s: the first fixed step
    EXPECT_THAT(since(log, 8), ElementsAre("A.fixed", "B.fixed", "A.update", "B.update"));

    rig.frames(60);
    auto* a = rig.scene().findByName("A")->get<Probe>();
    EXPECT_EQ(a->count("start"), 1);
    EXPECT_EQ(a->count("awake"), 1);
    EXPECT_EQ(a->count("update"), 62);
}

TEST(SceneLifecycle, AFirstLongFrameStartsBeforeItsFixedSteps) {
    CallLog log;
    Rig rig([&](eng::Scene& s) { buildThree(s, log); });
    rig.frames(1, 0.05f);  // two fixed steps in the very first frame
    EXPECT_THAT(since(log, 4),
                ElementsAre("A.start", "B.start", "A.fixed", "B.fixed", "A.fixed", "B.fixed", "A.update", "B.update"));
}

// In its awake it looks for an object built after it.
struct Looker : eng::Component {
    bool sawLater = false;
    void awake() override { sawLater = scene().findByName("Later") != nullptr && scene().find<Probe>() != nullptr; }
};

TEST(SceneLifecycle, AwakeSeesEveryObjectOfTheBuild) {
    CallLog log;
    Looker* looker = nullptr;
    Rig rig([&](eng::Scene& s) {
        looker = &s.create("First").add<Looker>();
        s.create("Later").add<Probe>("Later", log);
    });
    EXPECT_TRUE(looker->sawLater);
}

TEST(SceneLifecycle, AnObjectCreatedHiddenWakesWhenFirstShown) {
    CallLog log;
    Rig rig([&](eng::Scene& s) { buildThree(s, log); });
    rig.frames(3);
    eng::GameObject& hidden = *rig.scene().findByName("Hidden");
    auto* probe = hidden.get<Probe>();
    EXPECT_EQ(probe->count("awake"), 0);
    EXPECT_EQ(probe->count("update"), 0);

    std::size_t mark = log.size();
    hidden.show();
    EXPECT_THAT(since(log, mark), ElementsAre("Hidden.awake", "Hidden.enable"));

    mark = log.size();
    rig.frames(1);
    const CallLog frame = since(log, mark);
    ASSERT_EQ(frame.front(), "Hidden.start");
    EXPECT_GT(indexOf(frame, "Hidden.update"), 0);

    mark = log.size();
    hidden.hide();
    rig.frames(2);
    hidden.show();
    rig.frames(1);
    EXPECT_THAT(since(log, mark), ::testing::Contains("Hidden.disable"));
    EXPECT_EQ(probe->count("awake"), 1);
    EXPECT_EQ(probe->count("start"), 1);
    EXPECT_EQ(probe->count("enable"), 2);
}

struct HidesItsParentOnWaking : eng::Component {
    void awake() override { gameObject().parent()->hide(); }
};

// However long the scene has stood still, a component whose start becomes due (enabled again,
// its parent shown, moved under a shown parent) starts in the next frame, before its update.
TEST(SceneLifecycle, AStartThatBecomesDueLateRunsInTheNextFrame) {
    struct Row {
        const char* what;
        std::function<void(eng::Scene&, CallLog&)> build;
        std::function<void(eng::Scene&)> act;
    };
    const Row rows[] = {
        {"enabled again",
         [](eng::Scene& s, CallLog& log) { s.create("Late").add<Probe>("Late", log).setEnabled(false); },
         [](eng::Scene& s) { s.findByName("Late")->get<Probe>()->setEnabled(true); }},
        {"its parent shown",
         [](eng::Scene& s, CallLog& log) {
             eng::GameObject& page = s.create("Page");
             s.create("Late", &page).add<Probe>("Late", log);
             page.hide();
         },
         [](eng::Scene& s) { s.findByName("Page")->show(); }},
        {"moved under a shown parent",
         [](eng::Scene& s, CallLog& log) {
             // Awake under a shelf that is then hidden at once: awake, never started.
             eng::GameObject& late = s.create("Late", &s.create("Shelf"));
             late.add<Probe>("Late", log);
             late.add<HidesItsParentOnWaking>();
             s.create("Page");
         },
         [](eng::Scene& s) { s.findByName("Late")->setParent(s.findByName("Page")); }},
    };
    for (const Row& r : rows) {
        CallLog log;
        Rig rig([&](eng::Scene& s) { r.build(s, log); });
        rig.frames(5);
        auto* probe = rig.scene().findByName("Late")->get<Probe>();
        ASSERT_EQ(probe->count("start"), 0) << r.what;
        r.act(rig.scene());
        rig.frames(1);
        EXPECT_EQ(probe->count("start"), 1) << r.what;
        EXPECT_EQ(probe->count("update"), 1) << r.what;
    }
}

// Creates an object with a probe in its second update.
struct Spawner : eng::Component {
    CallLog* log = nullptr;
    int frames = 0;
    void update() override {
        if (++frames == 2) scene().create("Spawned").add<Probe>("Spawned", *log);
    }
};

TEST(SceneLifecycle, AnObjectMadeDuringAFrameWakesAtOnceAndStartsNextFrame) {
    CallLog log;
    Rig rig([&](eng::Scene& s) { s.create("Spawner").add<Spawner>().log = &log; });
    rig.frames(2);
    EXPECT_THAT(log, ElementsAre("Spawned.awake", "Spawned.enable"));
    rig.frames(1);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[2], "Spawned.start");
    EXPECT_EQ(log.back(), "Spawned.update");
}

// A marker class nothing else in the scene carries, so a search for it finds only its object.
struct Marker : eng::Component {};

// Destroys its target in its first update; the watcher, later in the update order, looks after it.
struct Killer : eng::Component {
    eng::Ref<eng::GameObject> target;
    void update() override {
        if (target && !target->destroyed()) scene().destroy(*target);
    }
};
struct Watcher : eng::Component {
    eng::Ref<eng::GameObject> target;
    bool refValid = false, foundByClass = true, foundByTag = true, foundByName = true;
    void update() override {
        if (!target || !target->destroyed()) return;
        refValid = static_cast<bool>(target);
        foundByClass = scene().find<Marker>() != nullptr;
        foundByTag = scene().findWithTag("Doomed") != nullptr;
        foundByName = scene().findByName("Doomed") != nullptr;
    }
};

TEST(SceneRemoval, ARemovedObjectStaysReachableUntilTheFrameEndsAndThenReadsEmpty) {
    CallLog log;
    Watcher* watcher = nullptr;
    Rig rig([&](eng::Scene& s) {
        Killer& killer = s.create("Killer").add<Killer>();
        watcher = &s.create("Watcher").add<Watcher>();
        eng::GameObject& doomed = s.create("Doomed");
        doomed.setTag("Doomed");
        doomed.add<Marker>();
        doomed.add<Probe>("Doomed", log);
        s.create("DoomedChild", &doomed).add<Probe>("DoomedChild", log);
        watcher->target = &doomed;
        killer.target = &doomed;
    });
    eng::Ref<eng::GameObject> doomed = rig.scene().findByName("Doomed");
    eng::Ref<Probe> child = rig.scene().findByName("DoomedChild")->get<Probe>();
    ASSERT_TRUE(doomed);

    const std::size_t mark = log.size();
    rig.frames(1);
    // The killer ran first; the doomed objects got no update of their own in that frame.
    EXPECT_TRUE(watcher->refValid) << "removed before the end of the frame";
    EXPECT_FALSE(watcher->foundByClass);
    EXPECT_FALSE(watcher->foundByTag);
    EXPECT_FALSE(watcher->foundByName);
    EXPECT_THAT(since(log, mark), ElementsAre("Doomed.start", "DoomedChild.start", "Doomed.disable",
                                              "DoomedChild.disable", "Doomed.destroy", "DoomedChild.destroy"));
    EXPECT_FALSE(doomed) << "a reference to a removed object must read empty";
    EXPECT_FALSE(child) << "a reference to a component of a removed child must read empty";
    EXPECT_EQ(rig.scene().objects().size(), 2u);
    rig.frames(3);  // nothing more reaches them
    EXPECT_EQ(log.size(), mark + 6);
}

TEST(SceneRemoval, DestroyedBetweenFramesIsHiddenFromSearchesAtOnce) {
    CallLog log;
    Rig rig([&](eng::Scene& s) {
        eng::GameObject& o = s.create("Doomed");
        o.setTag("Doomed");
        o.add<Marker>();
        o.add<Probe>("Doomed", log);
    });
    rig.frames(2);
    eng::Ref<Marker> marker = rig.scene().find<Marker>();
    ASSERT_TRUE(marker);
    rig.scene().destroy(marker->gameObject());
    EXPECT_TRUE(marker);
    EXPECT_TRUE(marker->gameObject().destroyed());
    EXPECT_EQ(rig.scene().find<Marker>(), nullptr);
    EXPECT_TRUE(rig.scene().findAll<Marker>().empty());
    EXPECT_EQ(rig.scene().findWithTag("Doomed"), nullptr);
    EXPECT_TRUE(rig.scene().findAllWithTag("Doomed").empty());
    const int updates = marker->gameObject().get<Probe>()->count("update");
    rig.frames(1);
    EXPECT_FALSE(marker);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Doomed.update"), updates);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Doomed.destroy"), 1);
}

TEST(SceneRemoval, AChildDestroyedBeforeItsParentIsDestroyedOnce) {
    CallLog log;
    Rig rig([&](eng::Scene& s) {
        eng::GameObject& parent = s.create("Parent");
        parent.add<Probe>("Parent", log);
        s.create("Child", &parent).add<Probe>("Child", log);
    });
    rig.frames(1);
    rig.scene().destroy(*rig.scene().findByName("Child"));
    rig.scene().destroy(*rig.scene().findByName("Parent"));
    rig.frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Child.destroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Child.disable"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Parent.destroy"), 1);
    EXPECT_TRUE(rig.scene().objects().empty());
}

// Components of distinct classes that write their start and first update.
template <char Name>
struct Ordered : eng::Component {
    explicit Ordered(CallLog& l) : log(l) {}
    CallLog& log;
    bool updated = false;
    void start() override { log.push_back(std::string(1, Name) + ".start"); }
    void update() override {
        if (!updated) log.push_back(std::string(1, Name) + ".update");
        updated = true;
    }
};
using OA = Ordered<'A'>;
using OB = Ordered<'B'>;
using OC = Ordered<'C'>;

TEST(SceneStartOrder, AskedOrderHoldsWhateverTheCreationOrder) {
    struct Case {
        const char* what;
        std::function<void(eng::Scene&, CallLog&)> build;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"B created first, order asked after",
         [](eng::Scene& s, CallLog& l) {
             s.create("b").add<OB>(l);
             s.create("a").add<OA>(l);
             s.startBefore<OA, OB>();
         },
         {"A.start", "B.start", "A.update", "B.update"}},
        {"order asked before anything is created",
         [](eng::Scene& s, CallLog& l) {
             s.startBefore<OA, OB>();
             s.create("b").add<OB>(l);
             s.create("a").add<OA>(l);
         },
         {"A.start", "B.start", "A.update", "B.update"}},
        {"a chain asked front to back",
         [](eng::Scene& s, CallLog& l) {
             s.create("c").add<OC>(l);
             s.create("b").add<OB>(l);
             s.create("a").add<OA>(l);
             s.startBefore<OA, OB>();
             s.startBefore<OB, OC>();
         },
         {"A.start", "B.start", "C.start", "A.update", "B.update", "C.update"}},
        {"a chain asked back to front",
         [](eng::Scene& s, CallLog& l) {
             s.create("c").add<OC>(l);
             s.create("b").add<OB>(l);
             s.create("a").add<OA>(l);
             s.startBefore<OB, OC>();
             s.startBefore<OA, OB>();
         },
         {"A.start", "B.start", "C.start", "A.update", "B.update", "C.update"}},
        {"unordered classes keep creation order",
         [](eng::Scene& s, CallLog& l) {
             s.create("c").add<OC>(l);
             s.create("a").add<OA>(l);
         },
         {"C.start", "A.start", "C.update", "A.update"}},
    };
    for (const Case& c : cases) {
        CallLog log;
        Rig rig([&](eng::Scene& s) { c.build(s, log); });
        rig.frames(1);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

// Mimics the inventory holder: the first one survives every load, a later copy removes itself.
struct Holder : eng::Component {
    static constexpr const char* kTag = "InvHelper";
    float gems = 0;
    int starts = 0, updates = 0;
    void awake() override {
        if (scene().findAllWithTag(kTag).size() >= 2) {
            scene().destroy(gameObject());
            return;
        }
        scene().keepAcrossLoads(gameObject());
    }
    void start() override { ++starts; }
    void update() override { ++updates; }
};

void buildWithHolder(eng::Scene& s, const char* other, CallLog& log) {
    eng::GameObject& holder = s.create("InvHelper");
    holder.setTag(Holder::kTag);
    holder.add<Holder>();
    s.create("HolderPart", &holder).add<Marker>();
    s.create(other).add<Probe>(other, log);
}

TEST(SceneLoading, TheSurvivorKeepsItsValuesAndASecondCopyRemovesItself) {
    CallLog log;
    eng::Engine engine;
    engine.scenes().add("menu", [&](eng::Scene& s) { buildWithHolder(s, "MenuThing", log); });
    engine.scenes().add("run", [&](eng::Scene& s) { buildWithHolder(s, "RunThing", log); });
    engine.scenes().load(0);
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);

    eng::Ref<Holder> holder = engine.scene().find<Holder>();
    ASSERT_TRUE(holder);
    holder->gems = 42;
    eng::Ref<Probe> menuThing = engine.scene().findByName("MenuThing")->get<Probe>();

    for (int load : {1, 0, 1}) {
        engine.scenes().load(load);
        EXPECT_EQ(engine.scenes().currentIndex(), load == 1 ? 0 : 1) << "a load waits for the end of the frame";
        engine.frame(kFrame);
        ASSERT_EQ(engine.scenes().currentIndex(), load);
        engine.frame(kFrame);  // the copy built with the scene has removed itself

        eng::Scene& s = engine.scene();
        EXPECT_EQ(s.findAllWithTag(Holder::kTag).size(), 1u);
        const auto holders = std::count_if(s.objects().begin(), s.objects().end(),
                                           [](const auto& o) { return o->compareTag(Holder::kTag); });
        EXPECT_EQ(holders, 1) << "after loading scene " << load;
        ASSERT_TRUE(holder) << "the survivor was lost loading scene " << load;
        EXPECT_EQ(s.find<Holder>(), holder.get());
        EXPECT_EQ(holder->gems, 42);
        EXPECT_EQ(holder->starts, 1);
        EXPECT_EQ(&holder->scene(), &s);
        EXPECT_NE(s.find<Marker>(), nullptr) << "the survivor's child moves with it";
    }
    EXPECT_FALSE(menuThing);
    EXPECT_EQ(std::count(log.begin(), log.end(), "MenuThing.destroy"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "RunThing.destroy"), 1);
    const int updates = holder->updates;
    engine.frame(kFrame);
    EXPECT_EQ(holder->updates, updates + 1) << "the survivor runs on in the new scene";
}

TEST(SceneLoading, BackgroundLoadRisesOverSeveralFramesThenReplacesTheScene) {
    CallLog log;
    int warmed = 0;
    eng::Engine engine;
    engine.scenes().add("logo", [&](eng::Scene& s) { s.create("Logo").add<Probe>("Logo", log); });
    engine.scenes().add("menu", [&](eng::Scene& s) { s.create("Menu").add<Probe>("Menu", log); },
                        {[&] { ++warmed; }, [&] { ++warmed; }, [&] { ++warmed; }});
    engine.scenes().load(0);
    engine.frame(kFrame);
    eng::Ref<Probe> logo = engine.scene().find<Probe>();

    auto op = engine.scenes().loadAsync(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    std::vector<float> seen;
    for (int frame = 0; frame < 120 && !op->isDone(); ++frame) {
        engine.frame(kFrame);
        if (op->isDone()) break;
        EXPECT_EQ(engine.scene().name(), "logo") << "the old scene runs on while the new one loads";
        seen.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    ASSERT_GE(seen.size(), 3u) << "the load jumped straight to done";
    EXPECT_GT(seen.front(), 0.0f);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i;
    EXPECT_LE(seen.back(), 0.9f);
    EXPECT_GE(seen.back(), 0.6f);
    EXPECT_EQ(warmed, 3);
    EXPECT_EQ(engine.scene().name(), "menu");
    EXPECT_EQ(engine.scenes().currentIndex(), 1);
    EXPECT_FALSE(logo);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Logo.destroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Menu.awake"), 1);
}

TEST(SceneLoading, AnUnknownSceneNumberIsRefused) {
    eng::Engine engine;
    engine.scenes().add("only", [](eng::Scene&) {});
    EXPECT_THROW(engine.scenes().load(1), std::out_of_range);
    EXPECT_THROW(engine.scenes().loadAsync(-1), std::out_of_range);
    EXPECT_FALSE(engine.scenes().hasScene());
    engine.frame(kFrame);  // no scene: a frame does nothing
    engine.scenes().load(0);
    EXPECT_EQ(engine.scene().name(), "only");
}

}  // namespace

// Leaves something behind when it goes, as an effect that spawns its debris does.
struct LeavesDebris : eng::Component {
    void onDestroy() override {
        for (int i = 0; i < 8; ++i) scene().create("Debris").add<Marker>();
    }
};

TEST(SceneLoading, ObjectsMadeWhileTheOldSceneIsTornDownDoNotBreakTheLoad) {
    eng::Engine engine;
    engine.scenes().add("run", [](eng::Scene& s) {
        for (int i = 0; i < 4; ++i) s.create("Rocket").add<LeavesDebris>();
    });
    engine.scenes().add("menu", [](eng::Scene& s) { s.create("Menu"); });
    engine.scenes().load(0);
    engine.frame(kFrame);
    engine.scenes().load(1);
    engine.frame(kFrame);
    EXPECT_EQ(engine.scene().name(), "menu");
    EXPECT_EQ(engine.scene().objects().size(), 1u);
}

// --- the walks of a frame: updates, fixed steps, delayed calls and routines --------------------

namespace {

// Counts its updates and fixed steps; the classes after it have them only by inheriting them.
struct Stepped : eng::Component {
    int updates = 0, fixedSteps = 0;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedSteps; }
};
struct InheritsSteps : Stepped {
    void start() override {}
};
struct InheritsStepsTwice : InheritsSteps {};

TEST(SceneFrame, AnUpdateOrAFixedStepIsCalledWhicheverClassDeclaresIt) {
    Stepped* own = nullptr;
    Stepped* inherited = nullptr;
    Stepped* twice = nullptr;
    Rig rig([&](eng::Scene& s) {
        own = &s.create("Own").add<Stepped>();
        inherited = &s.create("Inherited").add<InheritsSteps>();
        twice = &s.create("Twice").add<InheritsStepsTwice>();
    });
    rig.frames(3);
    Stepped* late = &rig.scene().create("Late").add<InheritsStepsTwice>();  // between frames
    rig.frames(3);
    for (const Stepped* c : {own, inherited, twice}) {
        EXPECT_EQ(c->updates, 6) << c->gameObject().name();
        EXPECT_EQ(c->fixedSteps, own->fixedSteps) << c->gameObject().name();
    }
    EXPECT_GT(own->fixedSteps, 0);
    EXPECT_EQ(late->updates, 3);
    EXPECT_GT(late->fixedSteps, 0);
}

// Writes "<name><frame>" into the log each time its delayed call fires.
struct Called : eng::Component {
    std::string name;
    CallLog* log = nullptr;
    void fire() { log->push_back(name + std::to_string(time().frameCount())); }
};

// A routine that writes "C<frame>" each time it runs and, on even frames, gives `to` a delayed
// call with no delay; it runs again as soon as its next frame's timers are walked.
struct Giver : eng::Component {
    Called* to = nullptr;
    CallLog* log = nullptr;
    void start() override { startRoutine(run()); }
    eng::Routine run() {
        for (;;) {
            const auto frame = time().frameCount();
            log->push_back("C" + std::to_string(frame));
            if (frame % 2 == 0) to->invoke(&Called::fire, 0);
            co_await waitSeconds(0);
        }
    }
};

// A delayed call given during the walk of the timers fires in that walk if its component comes
// later in the update order, and on the next frame if the walk has passed it (the early one, given
// its call by the giver after it); either way each component's timers run once per frame.
TEST(SceneTimers, ACallGivenDuringTheWalkFiresWhenTheWalkReachesItsComponent) {
    CallLog log;
    Rig rig([&](eng::Scene& s) {
        auto& early = s.create("Early").add<Called>();
        early.name = "A";
        early.log = &log;
        auto& giver = s.create("Giver").add<Giver>();
        giver.to = &early;
        giver.log = &log;
        auto& late = s.create("Late").add<Called>();
        late.name = "B";
        late.log = &log;
        // While the early one waits for its call, its update gives the late one a call.
        struct Passer : eng::Component {
            Called* to = nullptr;
            void update() override {
                if (gameObject().get<Called>()->isInvoking(&Called::fire)) to->invoke(&Called::fire, 0);
            }
        };
        early.gameObject().add<Passer>().to = &late;
    });
    rig.frames(6);
    EXPECT_THAT(log, ElementsAre("C1", "C1", "C2", "A3", "C3", "B3", "C4", "A5", "C5", "B5", "C6"));
}

// Gives itself a delayed call in its awake, before it has joined the update order.
struct CallsFromAwake : Called {
    void awake() override { invoke(&Called::fire, 0.05f); }
};

TEST(SceneTimers, DelayedCallsFollowTheUpdateOrderHoweverTheyWereGiven) {
    struct Case {
        const char* what;
        std::function<void(Rig&, Called& x, Called& y)> between;  // after the first frame
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"given in awake, while the build joins", [](Rig&, Called&, Called&) {}, {"X3", "Y3"}},
        {"an order asked for after they were given",
         [](Rig& rig, Called&, Called&) { rig.scene().startBefore<Called, CallsFromAwake>(); },
         {"Y3", "X3"}},
        {"given again once they had run out",
         [](Rig& rig, Called& x, Called& y) {
             rig.frames(10);
             y.invoke(&Called::fire, 0);
             x.invoke(&Called::fire, 0);
         },
         {"X3", "Y3", "X12", "Y12"}},
    };
    for (const Case& c : cases) {
        CallLog log;
        Called* x = nullptr;
        Called* y = nullptr;
        Rig rig([&](eng::Scene& s) {
            x = &s.create("X").add<CallsFromAwake>();
            y = &s.create("Y").add<Called>();
            x->name = "X";
            y->name = "Y";
            x->log = y->log = &log;
            y->invoke(&Called::fire, 0.05f);
        });
        rig.frames(1);
        c.between(rig, *x, *y);
        rig.frames(5);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

// Keeps giving itself a delayed call, in whichever scene it is.
struct Ticker : eng::Component {
    int fired = 0;
    void awake() override { scene().keepAcrossLoads(gameObject()); }
    void start() override { invoke(&Ticker::tick, 0); }
    void tick() {
        ++fired;
        invoke(&Ticker::tick, 0);
    }
};

TEST(SceneTimers, ASurvivorsDelayedCallsGoOnInTheNextScene) {
    eng::Engine engine;
    engine.scenes().add("menu", [](eng::Scene& s) { s.create("Ticker").add<Ticker>(); });
    engine.scenes().add("run", [](eng::Scene& s) { s.create("RunThing"); });
    engine.scenes().load(0);
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    eng::Ref<Ticker> ticker = engine.scene().find<Ticker>();
    ASSERT_TRUE(ticker);
    EXPECT_EQ(ticker->fired, 3);
    engine.scenes().load(1);
    for (int i = 0; i < 4; ++i) engine.frame(kFrame);
    ASSERT_TRUE(ticker);
    EXPECT_EQ(&ticker->scene(), &engine.scene());
    EXPECT_EQ(ticker->fired, 7);
}

}  // namespace

namespace {

// Two classes of one kind, searched for as that kind.
struct Kind : eng::Component {};
struct KindA : Kind {};
struct KindB : Kind {};

std::vector<std::string> namesOf(const std::vector<Kind*>& found) {
    std::vector<std::string> names;
    for (const Kind* k : found) names.push_back(k->gameObject().name());
    return names;
}

// The kept search finds what the walk over every component finds, in the same order, through
// every change a frame can make: added, joined, hidden, shown, removed, ordered again.
TEST(SceneSearch, AKeptSearchFollowsEveryChangeOfTheScene) {
    struct Step {
        const char* what;
        std::function<void(Rig&)> change;
        std::vector<std::string> expected;
    };
    const std::vector<Step> steps = {
        {"as built", [](Rig&) {}, {"a1", "b1", "a2"}},
        {"added between frames", [](Rig& rig) { rig.scene().create("b2").add<KindB>(); }, {"a1", "b1", "a2", "b2"}},
        {"after it joined", [](Rig& rig) { rig.frames(1); }, {"a1", "b1", "a2", "b2"}},
        {"hidden", [](Rig& rig) { rig.scene().findByName("b1")->hide(); }, {"a1", "a2", "b2"}},
        {"shown again", [](Rig& rig) { rig.scene().findByName("b1")->show(); }, {"a1", "b1", "a2", "b2"}},
        {"a parent hidden", [](Rig& rig) { rig.scene().findByName("holder")->hide(); }, {"b1", "a2", "b2"}},
        {"removed", [](Rig& rig) { rig.scene().destroy(*rig.scene().findByName("a2")); }, {"b1", "b2"}},
        {"gone at the frame's end", [](Rig& rig) { rig.frames(1); }, {"b1", "b2"}},
        // made, likely, in the room of the one removed
        {"another added", [](Rig& rig) { rig.scene().create("a3").add<KindA>(); }, {"b1", "b2", "a3"}},
        {"the parent shown", [](Rig& rig) { rig.scene().findByName("holder")->show(); }, {"a1", "b1", "b2", "a3"}},
        {"ordered again", [](Rig& rig) { rig.scene().startBefore<KindB, KindA>(); }, {"b1", "b2", "a1", "a3"}},
        {"a second kind on an object", [](Rig& rig) { rig.scene().findByName("a1")->add<KindB>(); },
         {"b1", "b2", "a1", "a3", "a1"}},
        {"that one joined", [](Rig& rig) { rig.frames(1); }, {"b1", "b2", "a1", "a1", "a3"}},
    };
    Rig rig([](eng::Scene& s) {
        s.create("a1", &s.create("holder")).add<KindA>();
        s.create("b1").add<KindB>();
        s.create("a2").add<KindA>();
    });
    rig.frames(1);
    std::vector<Kind*> kept;
    for (const Step& step : steps) {
        step.change(rig);
        rig.scene().findAllKept(kept);
        EXPECT_EQ(namesOf(kept), step.expected) << step.what;
        EXPECT_EQ(kept, rig.scene().findAll<Kind>()) << step.what;
    }
}

}  // namespace

namespace {

// A survivor that was hidden all through the scene it was made in starts in the next one once
// it is shown; one that had started there does not start again.
TEST(SceneLoading, ASurvivorStartsOnceWhereverItIsFirstShown) {
    CallLog log;
    eng::Engine engine;
    engine.scenes().add("menu", [&](eng::Scene& s) {
        eng::GameObject& hidden = s.create("Hidden");
        hidden.add<Probe>("Hidden", log);
        hidden.hide();
        s.keepAcrossLoads(hidden);
        eng::GameObject& shown = s.create("Shown");
        shown.add<Probe>("Shown", log);
        s.keepAcrossLoads(shown);
    });
    engine.scenes().add("run", [](eng::Scene& s) { s.create("RunThing"); });
    engine.scenes().load(0);
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Hidden.start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Shown.start"), 1);
    engine.scenes().load(1);
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    ASSERT_EQ(engine.scene().name(), "run");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Hidden.start"), 0);
    engine.scene().findByName("Hidden")->show();
    engine.frame(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Hidden.start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Shown.start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Hidden.update"), 1);
}

}  // namespace
