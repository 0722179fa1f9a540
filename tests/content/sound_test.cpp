// The game's sounds: effect lists as the music helper expects them, effects of their declared
// length that are heard and never clip, and music tracks of a minute and more that stream
// consistently: the same stretch gives the same samples however it is reached.
#include "content/sound.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/music.hpp"
#include "content/music_tracks.hpp"
#include "content/sound_effects.hpp"

namespace content {
namespace {

// Before any test runs: make every clip and note whether any did audio work already.
struct CreationCheck : ::testing::Environment {
    // Tells a check that found nothing rendered from one that did not run.
    static inline bool ran = false;
    static inline bool anyRendered = false;
    void SetUp() override {
        // The casts to a reference throw std::bad_cast if a clip holds another kind of samples, so
        // a changed clip type fails loudly here and is not passed over.
        for (const auto& c : allEffectClips())
            anyRendered |= dynamic_cast<const fx::LazyPcm&>(*c->samples).rendered();
        for (const auto& list : {musicRegular(), musicTop(), musicBonus()})
            for (const auto& c : list) anyRendered |= dynamic_cast<const music::StreamedTrack&>(*c->samples).written();
        ran = true;
    }
};
// Registered during static initialisation, so SetUp sees the clips before a test can play one.
// GoogleTest deletes the object.
[[maybe_unused]] const auto* const kCreationCheck = ::testing::AddGlobalTestEnvironment(new CreationCheck);

// Renders a stretch of a clip, with start and frames counted in samples. The stretch may run past
// the clip's end, which the silence checks make use of.
std::vector<float> renderClip(const eng::AudioClip& clip, std::size_t start, std::size_t frames) {
    std::vector<float> out(frames, 7.0f);  // junk, to see that everything is written
    clip.samples->render(start, out);
    return out;
}

// The squares are added in double, since a float sum over many thousands of samples would lose the
// small ones. An empty stretch counts as level 0 and avoids a division by zero.
float rms(const std::vector<float>& v) {
    double s = 0;
    for (float x : v) s += static_cast<double>(x) * x;
    return v.empty() ? 0 : static_cast<float>(std::sqrt(s / static_cast<double>(v.size())));
}
// Takes absolute values, so a swing below the centre line counts as much as one above it.
float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

TEST(Sound, NothingIsRenderedUntilPlayed) {
    ASSERT_TRUE(CreationCheck::ran);
    EXPECT_FALSE(CreationCheck::anyRendered) << "making a clip must not render it";
}

TEST(Sound, ListsAsTheMusicHelperExpects) {
    // atLeast is a lower limit, so a list can gain clips without a change here.
    struct Row { const char* what; std::vector<eng::ClipPtr> clips; std::size_t atLeast; };
    for (const Row& r : {Row{"die", dieClips(), 2}, {"crystal", crystalClips(), 2}, {"start", startClips(), 1},
                         {"overload", overloadClips(), 1}, {"damage", damageClips(), 2}, {"kelt", keltClips(), 1},
                         {"regular music", musicRegular(), 3}, {"alternative music", musicTop(), 2}, {"bonus music", musicBonus(), 1}}) {
        EXPECT_GE(r.clips.size(), r.atLeast) << r.what;
        for (const auto& c : r.clips) {
            ASSERT_TRUE(c) << r.what;
            EXPECT_EQ(c->sampleRate, kSampleRate);
        }
    }
    // The lists hold pointers, so equality means that the same clip objects come back and no
    // second set was made.
    EXPECT_EQ(dieClips(), dieClips()) << "made once";
    EXPECT_EQ(portalClip(), portalClip());
    // One set takes the effects and then the music, so a track may not share its name with an
    // effect either.
    std::set<std::string> names;
    for (const auto& c : allEffectClips()) EXPECT_TRUE(names.insert(c->name).second) << c->name;
    for (const auto& list : {musicRegular(), musicTop(), musicBonus()})
        for (const auto& c : list) EXPECT_TRUE(names.insert(c->name).second) << c->name;
    // These clips have an accessor of their own, and have to be in the full list too, because the
    // creation check at the top walks only that list.
    for (const auto& c : {portalClip(), bonusPortalClip(), rocketClip(), clickClip()})
        EXPECT_NE(std::find(allEffectClips().begin(), allEffectClips().end(), c), allEffectClips().end());
}

TEST(Effects, DeclaredLengthHeardAndNeverClipping) {
    for (auto plan : {fx::dieA, fx::dieB, fx::crystalA, fx::crystalB, fx::crystalC, fx::start, fx::overloadA, fx::overloadB,
                      fx::damageA, fx::damageB, fx::kelt, fx::portal, fx::bonusPortal, fx::rocket, fx::click, fx::purchase, fx::chest}) {
        const fx::EffectPlan p = plan();
        SCOPED_TRACE(p.name);
        // Made straight from the plan, so the clip is separate from the shared ones that the lists
        // hand out.
        const eng::ClipPtr clip = fx::makeEffect(p);
        EXPECT_EQ(clip->frames, static_cast<std::size_t>(std::lround(p.seconds * kSampleRate)));
        EXPECT_NEAR(clip->length(), p.seconds, 1.0f / kSampleRate);
        const auto& lazy = dynamic_cast<const fx::LazyPcm&>(*clip->samples);
        // Asks for the rendered samples themselves, since the frame count comes from the declared
        // length and would not show a painting of another length.
        EXPECT_EQ(lazy.samples().size(), clip->frames) << "rendered exactly as long as declared";
        const auto all = renderClip(*clip, 0, clip->frames);
        EXPECT_GT(rms(all), 0.02f) << "heard";
        EXPECT_LE(peak(all), 1.0f) << "never clips";
        // Together with the limit above, this keeps the loudest point of every effect between 0.5
        // and 1.
        EXPECT_GT(peak(all), 0.5f) << "levelled with the others";
        EXPECT_NEAR(all.back(), 0.0f, 1e-6f) << "ends in silence, no click";
        double mean = 0;
        for (float v : all) mean += v;
        // Positive and negative swings must nearly cancel out, as a steady offset would click when
        // the effect starts or stops.
        EXPECT_LT(std::fabs(mean / static_cast<double>(all.size())), 0.01) << "no offset from the centre line";
        // Begins 10 samples before the end and asks for 40. The last 30 must be exactly zero, so
        // render has to overwrite the junk and not just stop at the end.
        const auto past = renderClip(*clip, clip->frames - 10, 40);
        EXPECT_TRUE(std::all_of(past.begin() + 10, past.end(), [](float v) { return v == 0; })) << "silence past the end";
    }
}

TEST(Effects, VariantsSoundDifferent) {
    for (const auto& list : {dieClips(), crystalClips(), damageClips(), overloadClips()}) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            // Only the first 8000 samples are compared, so variants have to differ early on and
            // not just in their tails.
            const auto a = renderClip(*list[i], 0, 8000), b = renderClip(*list[i + 1], 0, 8000);
            EXPECT_NE(a, b) << list[i]->name;
        }
    }
}

// A fresh clip of the same plan: nothing of another clip's cache is shared.
eng::ClipPtr freshTrack(std::vector<music::TrackPlan> (*plans)(), std::size_t i) { return music::makeTrack(plans()[i]); }

TEST(Music, TracksRunAMinuteOrMore) {
    // Equal lengths fall together in the set, so two tracks of the same length would lower the
    // count checked at the end.
    std::set<std::size_t> lengths;
    for (const auto& list : {musicRegular(), musicTop(), musicBonus()})
        for (const auto& c : list) {
            EXPECT_GE(c->frames, static_cast<std::size_t>(60 * kSampleRate)) << c->name;
            EXPECT_LT(c->frames, static_cast<std::size_t>(180 * kSampleRate)) << c->name;
            lengths.insert(c->frames);
        }
    EXPECT_EQ(lengths.size(), 6u) << "tempos differ, so lengths differ";
}

TEST(Music, StreamingIsConsistent) {
    // one call from the start, against pieces of odd sizes, against a seek straight into the middle
    for (auto [plans, i] : {std::pair{&music::regularTracks, std::size_t{1}}, std::pair{&music::bonusTracks, std::size_t{0}}}) {
        // Each way of reading gets a track of its own, so that none of them can find samples that
        // another has already rendered.
        const auto straight = freshTrack(plans, i);
        SCOPED_TRACE(straight->name);
        const std::size_t n = static_cast<std::size_t>(14 * kSampleRate);
        const auto whole = renderClip(*straight, 0, n);

        const auto pieces = freshTrack(plans, i);
        std::vector<float> joined;
        for (std::size_t at = 0, k = 0; at < n; ++k) {
            // The sizes go round 997, 3998, 6999, 10000 and 13001, so the cuts fall at uneven
            // places in the music. The last piece is shortened to end exactly at n.
            const std::size_t len = std::min<std::size_t>(n - at, 997 + 3001 * (k % 5));
            const auto part = renderClip(*pieces, at, len);
            joined.insert(joined.end(), part.begin(), part.end());
            at += len;
        }
        ASSERT_EQ(joined.size(), whole.size());
        EXPECT_TRUE(joined == whole) << "pieces join into the same samples";

        const auto seeker = freshTrack(plans, i);
        // The stretch from 9.3 to 12.3 seconds lies inside the 14 seconds rendered above, which
        // keeps the comparison within whole.
        const std::size_t from = static_cast<std::size_t>(9.3 * kSampleRate), len = static_cast<std::size_t>(3 * kSampleRate);
        const auto middle = renderClip(*seeker, from, len);
        EXPECT_TRUE(std::equal(middle.begin(), middle.end(), whole.begin() + static_cast<std::ptrdiff_t>(from))) << "a seek gives the same samples";
        // Asking for the same stretch twice means a jump back of three seconds, and what the first
        // reading left behind must not leak into the second.
        EXPECT_EQ(renderClip(*seeker, from, len), middle) << "and again";
        // back to the start after the seek
        EXPECT_TRUE(renderClip(*seeker, 0, 20000) == std::vector<float>(whole.begin(), whole.begin() + 20000));
    }
}

TEST(Music, SoundsLikeMusic) {
    // each second has a steady level, is far from noise, and no second repeats the last
    for (const auto& list : {musicRegular(), musicTop(), musicBonus()})
        for (const auto& c : list) {
            SCOPED_TRACE(c->name);
            const float seconds = c->length();
            std::vector<float> previous;
            // The places scale with the track's length. Two pairs lie one second apart and so
            // compare neighbouring seconds. Even in a track of 60 seconds the last window ends at
            // 0.7 * 60 + 2 = 44, well before the end.
            for (float at : {seconds * 0.2f, seconds * 0.2f + 1, seconds * 0.45f, seconds * 0.7f, seconds * 0.7f + 1}) {
                const auto w = renderClip(*c, static_cast<std::size_t>(at * kSampleRate), static_cast<std::size_t>(kSampleRate));
                const float level = rms(w);
                EXPECT_GT(level, 0.03f) << "at " << at << " s";
                EXPECT_LT(level, 0.45f) << "at " << at << " s";
                EXPECT_LE(peak(w), 1.0f);
                std::size_t crossings = 0;
                // Adds 1 whenever two neighbouring samples lie on different sides of zero; a
                // sample of exactly 0 counts as positive.
                for (std::size_t k = 1; k < w.size(); ++k) crossings += (w[k - 1] < 0) != (w[k] < 0);
                EXPECT_LT(crossings / static_cast<float>(w.size()), 0.15f) << "white noise crosses zero half the time";
                if (!previous.empty()) {
                    double diff = 0;
                    // The mean difference per sample must pass 0.01, so a loop that repeats
                    // exactly from one window to the next would fail with 0.
                    for (std::size_t k = 0; k < w.size(); ++k) diff += std::fabs(w[k] - previous[k]);
                    EXPECT_GT(diff / static_cast<double>(w.size()), 0.01) << "at " << at << " s";
                }
                previous = w;
            }
        }
}

TEST(Music, EndsCleanlyAndSilentAfter) {
    for (const auto& c : musicBonus()) {
        const std::size_t tail = static_cast<std::size_t>(0.25 * kSampleRate);
        // Reads 500 samples beyond the end in the same call, so the change from the fade to
        // silence is covered as well.
        const auto end = renderClip(*c, c->frames - tail, tail + 500);
        EXPECT_LT(rms(std::vector<float>(end.begin(), end.begin() + static_cast<std::ptrdiff_t>(tail))), 0.01f)
            << "the last quarter second has faded, so the next track follows without a click";
        EXPECT_TRUE(std::all_of(end.begin() + static_cast<std::ptrdiff_t>(tail), end.end(), [](float v) { return v == 0; }));
    }
}

TEST(Music, WrittenTheSameEveryTime) {
    // Composes twice from two separately made plans, so anything random in the writing has to
    // start from a fixed seed.
    const music::Song a = music::topTracks()[1].compose();
    const music::Song b = music::topTracks()[1].compose();
    // The loop below indexes both lists together, so unequal lengths have to end the test here.
    ASSERT_EQ(a.notes.size(), b.notes.size());
    EXPECT_GT(a.notes.size(), 500u);
    for (std::size_t i = 0; i < a.notes.size(); ++i) {
        EXPECT_EQ(a.notes[i].start, b.notes[i].start);
        EXPECT_EQ(a.notes[i].pitch, b.notes[i].pitch);
    }
    // Notes that start together are allowed, since is_sorted objects only to a note that starts
    // before the one ahead of it.
    EXPECT_TRUE(std::is_sorted(a.notes.begin(), a.notes.end(), [](const music::Note& x, const music::Note& y) { return x.start < y.start; }));
}

TEST(Music, KeyAndScale) {
    // pitch() counts in steps of the scale, seven to the octave, and not in semitones. Step 2 is
    // three semitones above 57, so 60; step -1 is two below, so 55; and step -8 is one octave
    // under that, 43.
    const music::Key aMinor{57, music::kMinor};
    EXPECT_EQ(aMinor.pitch(0), 57);
    EXPECT_EQ(aMinor.pitch(2), 60);
    EXPECT_EQ(aMinor.pitch(7), 69);
    EXPECT_EQ(aMinor.pitch(-1), 55);
    EXPECT_EQ(aMinor.pitch(-7), 45);
    EXPECT_EQ(aMinor.pitch(-8), 43);
    // every melody and chord note of a track stays in its key
    const music::Song s = music::regularTracks()[0].compose();
    std::set<int> classes;
    for (const music::Note& n : s.notes) {
        if (s.instruments[n.instrument].patch.sub > 0) continue;  // the bass may lean into the next chord by a semitone
        // Reduces a pitch to its semitone above the key note. Adding 120 keeps the remainder from
        // going negative for lower notes: 55 gives (55 - 57 + 120) % 12 = 10.
        classes.insert((static_cast<int>(n.pitch) - 57 + 120) % 12);
    }
    for (int c : classes) EXPECT_NE(std::find(music::kMinor.begin(), music::kMinor.end(), c), music::kMinor.end()) << c;
}

}  // namespace
}  // namespace content
