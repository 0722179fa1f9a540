// References: a required one dereferenced empty stops with a message that names its type, whether
// it was never set or its object has gone; a MaybeRef reads empty and is asked first.
#include "platform/engine/ref.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine_harness.hpp"
#include "platform/engine/ui.hpp"

namespace {

using engtest::Rig;

class Spinner : public eng::Component {
public:
    float turns = 0;
};

TEST(Ref, AMaybeRefReadsEmptyOnceItsObjectIsGone) {
    eng::MaybeRef<Spinner> spinner;
    EXPECT_FALSE(spinner);
    Rig rig([&](eng::Scene& s) { spinner = &s.create("Spinner").add<Spinner>(); });
    ASSERT_TRUE(spinner);
    spinner->turns = 2;
    rig.scene().destroy(spinner->gameObject());
    EXPECT_TRUE(spinner) << "removal happens at the end of the frame";
    rig.frames(1);
    EXPECT_FALSE(spinner);
    EXPECT_EQ(spinner.get(), nullptr);
}

// Removed objects' room is handed to the next ones made: a reference to the old object must not
// see the new one that now lies at its address, for a component or for an object.
TEST(Ref, AReferenceToARemovedObjectStaysEmptyWhenANewObjectTakesItsRoom) {
    Rig rig([](eng::Scene&) {});
    eng::Scene& s = rig.scene();
    eng::MaybeRef<Spinner> oldSpinner = &s.create("Spinner").add<Spinner>();
    eng::MaybeRef<eng::GameObject> oldObject = &oldSpinner->gameObject();
    s.destroy(*oldObject);
    rig.frames(1);
    for (int i = 0; i < 8; ++i) {
        s.create("Spinner").add<Spinner>();
        EXPECT_FALSE(oldSpinner) << "new object " << i;
        EXPECT_FALSE(oldObject) << "new object " << i;
    }
}

TEST(RefDeathTest, AnEmptyReferenceDereferencedNamesItsType) {
    struct Row {
        const char* what;
        std::function<void()> use;
        const char* message;
    };
    const Row rows[] = {
        {"a component never set",
         [] {
             eng::Ref<Spinner> spinner;
             spinner->turns = 1;
         },
         "an empty Ref<.*Spinner> was dereferenced"},
        {"a widget never set, read through *",
         [] {
             eng::Ref<eng::Text> label;
             (*label).text = "7";
         },
         "an empty Ref<.*Text> was dereferenced"},
        {"an object removed at the end of an earlier frame",
         [] {
             eng::Ref<eng::GameObject> page;
             Rig rig([&](eng::Scene& s) { page = &s.create("Page"); });
             rig.scene().destroy(*page);
             rig.frames(1);
             page->hide();
         },
         "an empty Ref<.*GameObject> was dereferenced: the scene must set it \\(or its object was removed\\)"},
    };
    for (const Row& r : rows) EXPECT_DEATH(r.use(), r.message) << r.what;
}

}  // namespace
