// The rules of the preferences store, one table of cases run against both the memory store and
// the SQLite store (the latter also after closing and reopening its file).
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/prefs_store.hpp"
#include "platform/store/scratch.hpp"
#include "platform/store/sqlite_prefs_store.hpp"

namespace {

using namespace std::string_view_literals;
using store::PrefsStore;

// No case writes 7.5, so a read that gives it can only have taken the fallback. It is also exact
// in binary, so it compares without rounding.
constexpr float kFallback = 7.5f;

// Takes the bits as they are, because a literal cannot spell a NaN payload.
float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// One step of a case. `kind` decides which value field counts and the others keep their defaults.
// The key and text are views, so they must refer to something that outlives the table, as the
// literals in it do.
struct Write {
    enum Kind { Float, Int, String, DeleteAll } kind;
    std::string_view key;
    float f = 0;
    int i = 0;
    std::string_view s;
};
Write setF(std::string_view key, float v) { return {Write::Float, key, v, 0, {}}; }
Write setI(std::string_view key, int v) { return {Write::Int, key, 0, v, {}}; }
Write setS(std::string_view key, std::string_view v) { return {Write::String, key, 0, 0, v}; }
// The empty key here means nothing, since `apply` does not look at it for this kind; a write to
// the empty key is a separate case.
Write wipe() { return {Write::DeleteAll, {}, 0, 0, {}}; }

// What every read of one key gives.
struct Expect {
    std::string_view key;
    // True for a value of any kind, even where the typed reads beside it give their absent values.
    bool has;
    float f;          // getFloat(key)
    float fFallback;  // getFloat(key, kFallback)
    int i;
    std::string s;
};
// The four helpers from here on spell out all the typed reads, so each case also checks that a
// value does not leak into another type.
Expect absent(std::string_view key) { return {key, false, 0, kFallback, 0, ""}; }
// Both float reads give the value, since the fallback is for a key with no float. The int read
// gives 0: 2006.0f is not converted to 2006.
Expect isFloat(std::string_view key, float v) { return {key, true, v, v, 0, ""}; }
// For IsChest = 1, hasKey is true and getInt gives 1, but getFloat gives 0 and getFloat with the
// fallback gives 7.5.
Expect isInt(std::string_view key, int v) { return {key, true, 0, kFallback, v, ""}; }
// Text is never parsed: "638412345678901234" reads as 0 through getInt and as the fallback through
// getFloat.
Expect isString(std::string_view key, std::string_view v) { return {key, true, 0, kFallback, 0, std::string(v)}; }

struct Case {
    const char* rule;
    std::vector<Write> writes;
    std::vector<Expect> expects;
};

// A row's writes run in order on a new store, and its expectations are checked only after the last
// write. Keys and texts with a zero byte need the sv suffix: from a plain literal the view would
// stop at the zero, so "a\0b" would become "a" and the test of distinct keys would mean nothing.
// Among the bit patterns, 0x7f800001 is a signalling NaN, 0x00000001 the smallest denormal and
// 0x7f7fffff the largest finite float.
const std::vector<Case>& cases() {
    // Built at the first call and then shared by the runs of both stores, so a new row is tested
    // against each of them.
    static const std::vector<Case> table = {
        {"an empty store reads the absent values", {}, {absent("Gem"), absent("IsChest"), absent("ProfitChest"), absent("")}},
        {"a float reads back", {setF("Gem", 2006.0f)}, {isFloat("Gem", 2006.0f)}},
        {"a float of 0 is present and the fallback does not apply", {setF("Distance", 0.0f)}, {isFloat("Distance", 0.0f)}},
        {"an int reads back only as an int", {setI("IsChest", 1)}, {isInt("IsChest", 1)}},
        {"a string reads back only as a string", {setS("ProfitChest", "638412345678901234")}, {isString("ProfitChest", "638412345678901234")}},
        {"an empty string is present", {setS("ProfitChest", "")}, {isString("ProfitChest", "")}},
        {"the last write holds", {setF("Gem", 1), setF("Gem", 2), setF("Gem", 3.25f)}, {isFloat("Gem", 3.25f)}},
        {"an int replaces a float", {setF("K", 5.0f), setI("K", 3)}, {isInt("K", 3)}},
        {"a string replaces an int", {setI("K", 3), setS("K", "three")}, {isString("K", "three")}},
        {"a float replaces a string", {setS("K", "x"), setF("K", -1.5f)}, {isFloat("K", -1.5f)}},
        {"keys are case-sensitive", {setF("Gem", 1)}, {isFloat("Gem", 1), absent("gem"), absent("GEM"), absent("Gem ")}},
        {"keys differ past an embedded zero byte", {setF("a\0b"sv, 1), setF("a", 2)}, {isFloat("a\0b"sv, 1), isFloat("a", 2), absent("a\0c"sv)}},
        {"the empty key is a key", {setF("", 4)}, {isFloat("", 4), absent(" ")}},
        {"a key or value that reads like SQL is only text",
         {setF("Gem", 9), setS("x'); DELETE FROM prefs; --", "'); DROP TABLE prefs; --")},
         {isFloat("Gem", 9), isString("x'); DELETE FROM prefs; --", "'); DROP TABLE prefs; --")}},
        {"delete-all removes every key of every type",
         {setF("Gem", 1), setI("IsChest", 1), setS("ProfitChest", "5"), wipe()},
         {absent("Gem"), absent("IsChest"), absent("ProfitChest")}},
        {"a write after delete-all holds", {setF("Gem", 1), wipe(), setF("LanguageFistStart", 1)}, {absent("Gem"), isFloat("LanguageFistStart", 1)}},
        {"negative zero keeps its sign bit", {setF("F", -0.0f)}, {isFloat("F", -0.0f)}},
        {"infinities", {setF("P", fromBits(0x7f800000)), setF("N", fromBits(0xff800000))},
         {isFloat("P", fromBits(0x7f800000)), isFloat("N", fromBits(0xff800000))}},
        {"NaN payloads, quiet, signalling and negative",
         {setF("Q", fromBits(0x7fc01234)), setF("S", fromBits(0x7f800001)), setF("M", fromBits(0xffc00000)), setF("X", fromBits(0x7fffffff))},
         {isFloat("Q", fromBits(0x7fc01234)), isFloat("S", fromBits(0x7f800001)), isFloat("M", fromBits(0xffc00000)), isFloat("X", fromBits(0x7fffffff))}},
        {"denormals and the extremes",
         {setF("D1", fromBits(0x00000001)), setF("D2", fromBits(0x807fffff)), setF("Max", fromBits(0x7f7fffff)), setF("Min", fromBits(0x00800000)), setF("T", 0.1f)},
         {isFloat("D1", fromBits(0x00000001)), isFloat("D2", fromBits(0x807fffff)), isFloat("Max", fromBits(0x7f7fffff)),
          isFloat("Min", fromBits(0x00800000)), isFloat("T", 0.1f)}},
        {"int extremes", {setI("Lo", INT_MIN), setI("Hi", INT_MAX), setI("M1", -1)}, {isInt("Lo", INT_MIN), isInt("Hi", INT_MAX), isInt("M1", -1)}},
        {"strings keep every byte",
         {setS("U", "Рекорд ✓ 記録"), setS("Z", "a\0b\xff"sv), setS("L", std::string_view("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"))},
         {isString("U", "Рекорд ✓ 記録"), isString("Z", "a\0b\xff"sv), isString("L", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef")}},
    };
    return table;
}

// Only the field that belongs to the kind is read. There is no default branch, so a compiler that
// warns about unhandled enumerators points here when a kind is added.
void apply(PrefsStore& s, const Write& w) {
    switch (w.kind) {
        case Write::Float: s.setFloat(w.key, w.f); break;
        case Write::Int: s.setInt(w.key, w.i); break;
        case Write::String: s.setString(w.key, w.s); break;
        case Write::DeleteAll: s.deleteAll(); break;
    }
}

// Reads each key in every type, whatever was stored. For a key that is present this includes reads
// of the wrong type, which make the store log; the calling test allows for those lines. `when`
// tells a failure before closing from one after reopening.
void check(const PrefsStore& s, const Case& c, const char* when) {
    for (const Expect& e : c.expects) {
        SCOPED_TRACE(testing::Message() << c.rule << " (" << when << "), key \"" << std::string(e.key) << "\"");
        EXPECT_EQ(s.hasKey(e.key), e.has);
        // The bits are compared because == would fail for a NaN that came back intact and would
        // pass for -0.0f that came back as 0.0f. It also shows a signalling NaN turned quiet, such
        // as 0x7f800001 returning as 0x7fc00001, which a conversion to double and back usually
        // causes.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s.getFloat(e.key)), std::bit_cast<std::uint32_t>(e.f)) << "getFloat";
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s.getFloat(e.key, kFallback)), std::bit_cast<std::uint32_t>(e.fFallback)) << "getFloat with fallback";
        EXPECT_EQ(s.getInt(e.key), e.i);
        EXPECT_EQ(s.getString(e.key), e.s);
    }
}

// A kind supplies two things to the shared tests: `open`, which takes a folder, and `kKeepsFile`,
// which says whether a second `open` on that folder must find the earlier values.
struct MemoryKind {
    static constexpr bool kKeepsFile = false;
    // The folder is ignored and every call gives a new empty store, so reopening would have
    // nothing to check.
    static std::unique_ptr<PrefsStore> open(const std::string&) { return store::makeMemoryStore(); }
};
struct SqliteKind {
    static constexpr bool kKeepsFile = true;
    static std::unique_ptr<PrefsStore> open(const std::string& dir) { return store::openPrefsStore(dir); }
};

// The fixture holds nothing; it only carries the kind, which the test bodies use as `TypeParam`.
template <typename Kind>
class PrefsStoreRules : public testing::Test {};
using Kinds = testing::Types<MemoryKind, SqliteKind>;
// Puts a word in the test names where googletest would otherwise print the index of the type.
class KindNames {
public:
    template <typename T>
    static std::string GetName(int) {
        // Whatever is not MemoryKind is called Sqlite, so a third kind needs a branch of its own
        // here.
        return std::is_same_v<T, MemoryKind> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PrefsStoreRules, Kinds, KindNames);

TYPED_TEST(PrefsStoreRules, EveryRuleOfTheTable) {
    for (const Case& c : cases()) {
        // Cases reuse keys such as Gem and K, so each gets its own folder; in a shared one the
        // values of earlier rows would still be there. Being declared first, the folder is also
        // removed last, after the store in it has closed.
        testing_support::ScratchFolder dir;
        // Starts before the store is opened, so a line logged by the opening counts too.
        testing_support::LogCapture log;
        auto s = TypeParam::open(dir.path());
        for (const Write& w : c.writes) apply(*s, w);
        check(*s, c, "in the same launch");
        if constexpr (TypeParam::kKeepsFile) {
            EXPECT_TRUE(s->savesToDisk()) << c.rule;
            // The first store must be closed before the next line. Assignment evaluates its right
            // side first, so without the reset two stores would have the same file open at once.
            s.reset();
            s = TypeParam::open(dir.path());
            check(*s, c, "after reopening");
        }
        // The table reads every key as every kind; only those reads of another kind may say a word.
        EXPECT_EQ(log.count("prefs: ignored the stored "), log.lines().size()) << c.rule << ": " << log.lines().front();
    }
}

// A value of the right key but another kind (DeathValue as an int) reads as absent and the game
// then replaces it: that is said once, as the values of an unknown kind at load are.
TYPED_TEST(PrefsStoreRules, AValueOfAnotherKindIsIgnoredWithOneLine) {
    testing_support::ScratchFolder dir;
    auto s = TypeParam::open(dir.path());
    s->setInt("DeathValue", 12);
    s->setString("Gem", "lots");
    // Set up after the two writes, so only lines caused by the reads are counted.
    testing_support::LogCapture log;
    EXPECT_EQ(s->getFloat("DeathValue"), 0.0f);
    // The second wrong-type read of the same key. It still gives the fallback but adds no line, so
    // three such reads leave two lines, in the order in which the keys were first misread.
    EXPECT_EQ(s->getFloat("DeathValue", kFallback), kFallback);
    EXPECT_EQ(s->getInt("Gem"), 0);
    ASSERT_EQ(log.lines().size(), 2u) << "once per key";
    EXPECT_EQ(log.lines()[0], "prefs: ignored the stored DeathValue: it holds an int where the game keeps a float");
    EXPECT_EQ(log.lines()[1], "prefs: ignored the stored Gem: it holds a text where the game keeps an int");
    EXPECT_EQ(s->getInt("DeathValue"), 12) << "the value itself stays until the game writes the key";
}

TEST(MemoryStore, NeverClaimsTheDisk) {
    auto s = store::makeMemoryStore();
    // A write that succeeds comes first, so the answer below is not just that of an untouched
    // store.
    s->setFloat("Gem", 1);
    EXPECT_FALSE(s->savesToDisk());
}

}  // namespace
