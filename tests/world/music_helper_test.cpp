// Music and sound: endless random tracks of the chosen playlist, the bonus level's music and its
// flag, and the effects, of which only the death sound restarts while it is still sounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/world_rig.hpp"

namespace {

using worldtest::kFrame;
using worldtest::RigOptions;
using worldtest::WorldRig;

// Drives the music player and the effect sources through the rig and checks clips, play positions
// and flags. Tracks are drawn at random, so inList accepts whichever clip of the expected list
// came up, and music() reaches the one source that regular, top and bonus tracks share. Each test
// begins with a frame of zero length, in which the player starts; later frames move the sound on
// by a sixtieth of a second each.
bool inList(const eng::ClipPtr& c, const std::vector<eng::ClipPtr>& list) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

eng::AudioSource& music(WorldRig& rig) { return *rig.music->MusicAudioSource; }

TEST(MusicHelper, TheStoredChoiceOrElseTheScenesValuePicksThePlaylist) {
    struct Row {
        const char* name;
        bool stored;
        // Counts for something only when stored is true; the rows without a stored choice leave it
        // at 0.
        float storedValue;
        float sceneValue;
        int list;  // 0 regular, 1 top, -1 none
    };
    for (Row r : {Row{"nothing stored, scene 0", false, 0, 0, 0}, {"nothing stored, scene 1", false, 0, 1, 1},
                  {"stored 1 over scene 0", true, 1, 0, 1}, {"stored 0 over scene 1", true, 0, 1, 0},
                  {"stored 2", true, 2, 0, -1}}) {
        SCOPED_TRACE(r.name);
        WorldRig rig(
            {.more = [&](eng::Scene& s) { s.findByName("MusicHelper")->get<MusicHelper>()->MusicAcive = r.sceneValue; }},
            [&](store::PrefsStore& p) {
                if (r.stored) p.setFloat("MusicAcive", r.storedValue);
            });
        rig.frame(0);
        // Ten frames are run so that a late start would show as well. The playlist check is
        // skipped because no clip is expected from either list.
        if (r.list < 0) {
            rig.frames(10);
            EXPECT_FALSE(music(rig).isPlaying()) << "a value other than 0 and 1 starts no track";
            continue;
        }
        ASSERT_TRUE(music(rig).isPlaying());
        EXPECT_TRUE(inList(music(rig).clip, r.list == 0 ? rig.music->musicClips : rig.music->TopMusic));
    }
}

TEST(MusicHelper, AFinishedTrackIsFollowedOnTheNextFrame) {
    WorldRig rig;
    rig.frame(0);
    ASSERT_TRUE(music(rig).isPlaying());
    // Tracks of three seconds start at about 0, 3, 6 and 9 s, which gives four tracks with three
    // gaps in ten seconds. The limit of four silent frames leaves one to spare.
    int silentFrames = 0;
    int tracks = 1;
    bool wasPlaying = true;
    for (int f = 0; f < 60 * 10; ++f) {  // ten seconds of three-second tracks
        rig.frame();
        const bool playing = music(rig).isPlaying();
        if (!playing) ++silentFrames;
        // A new track is counted on the change from silent to playing, so the count rests on the
        // silent frame between two tracks.
        if (playing && !wasPlaying) ++tracks;
        EXPECT_TRUE(playing || wasPlaying) << "two silent frames in a row at frame " << f;
        EXPECT_TRUE(inList(music(rig).clip, rig.music->musicClips));
        wasPlaying = playing;
    }
    EXPECT_GE(tracks, 4);
    EXPECT_LE(silentFrames, 4);
}

TEST(MusicHelper, NoNewTrackWhileTheSoundIsOffOrTheGameIsPaused) {
    WorldRig rig;
    rig.frame(0);
    rig.inv->AudioBool = false;
    // Four seconds outlast the three-second track, so it has ended by itself and a follower would
    // have been due.
    rig.frames(60 * 4);
    EXPECT_FALSE(music(rig).isPlaying()) << "a track started with the sound off";
    rig.inv->AudioBool = true;
    // Two frames give the player time to see that the sound is on again and to start a track.
    rig.frame();
    rig.frame();
    EXPECT_TRUE(music(rig).isPlaying());
}

TEST(MusicHelper, PauseHoldsTheTrackAndResumeGoesOnWhereItStopped) {
    WorldRig rig;
    rig.frame(0);
    rig.frames(60);
    const eng::ClipPtr track = music(rig).clip;
    // One second into the track, the position is well away from 0, so a resume that began the
    // track again would be noticed.
    const float at = music(rig).playTime();
    rig.music->PauseMusic();
    EXPECT_FALSE(rig.inv->AudioBool);
    // Five seconds are longer than a whole track: the silent source must not be taken for a
    // finished one and given a new clip.
    rig.frames(60 * 5);
    EXPECT_FALSE(music(rig).isPlaying());
    EXPECT_EQ(music(rig).clip, track);
    rig.music->PlayMusic();
    EXPECT_TRUE(rig.inv->AudioBool);
    EXPECT_TRUE(music(rig).isPlaying());
    EXPECT_EQ(music(rig).clip, track);
    EXPECT_FLOAT_EQ(music(rig).playTime(), at);
}

TEST(MusicHelper, PlayMusicPlaysTheNamedTrackOfTheCurrentList) {
    WorldRig rig;
    rig.frame(0);
    // The list is looked up at the time of the call, so changing MusicAcive after the start is
    // enough: index 1 now means TopMusic[1], and after the change back index 0 means
    // musicClips[0].
    rig.music->MusicAcive = 1;
    rig.music->PlayMusic(1);
    EXPECT_EQ(music(rig).clip, rig.music->TopMusic[1]);
    EXPECT_EQ(music(rig).playTime(), 0.0f);
    rig.music->MusicAcive = 0;
    rig.music->PlayMusic(0);
    EXPECT_EQ(music(rig).clip, rig.music->musicClips[0]);
}

TEST(MusicHelper, TheBonusLevelSwitchesTheMusicTheFlagAndTheScroller) {
    WorldRig rig;
    rig.frame(0);
    rig.music->Music_Bonus_True();
    EXPECT_TRUE(rig.music->Bonus_Level);
    EXPECT_FALSE(rig.par->Shifter);
    EXPECT_TRUE(inList(music(rig).clip, rig.music->musicBonus));

    // Already on, it still stops the scroller.
    rig.par->Shifter = true;
    rig.music->Music_Bonus_True();
    EXPECT_FALSE(rig.par->Shifter);

    rig.music->Music_Bonus_False();
    EXPECT_FALSE(rig.music->Bonus_Level);
    EXPECT_TRUE(rig.par->Shifter);
    EXPECT_TRUE(inList(music(rig).clip, rig.music->musicClips));
    EXPECT_EQ(music(rig).playTime(), 0.0f);

    // A second one in a row changes nothing: the track plays on, the scroller is not touched.
    rig.frames(30);
    // Half a second has been played by now, so a restart would show as a position of 0. Shifter is
    // then set to false by hand, because the first call left it true and a second write of true
    // would go unseen.
    const eng::ClipPtr track = music(rig).clip;
    const float at = music(rig).playTime();
    rig.par->Shifter = false;
    rig.music->Music_Bonus_False();
    EXPECT_EQ(music(rig).clip, track);
    EXPECT_EQ(music(rig).playTime(), at);
    EXPECT_FALSE(rig.par->Shifter);
}

TEST(MusicHelper, ABonusTrackThatEndsInsideTheBonusLevelIsFollowedByARegularOne) {
    WorldRig rig;
    rig.frame(0);
    rig.music->Music_Bonus_True();
    // 185 frames cover the three-second bonus track and leave five for the next one to begin. The
    // flag stays set although the follower comes from the regular list.
    rig.frames(60 * 3 + 5);
    EXPECT_TRUE(rig.music->Bonus_Level);
    EXPECT_TRUE(music(rig).isPlaying());
    EXPECT_TRUE(inList(music(rig).clip, rig.music->musicClips));
}

TEST(MusicHelper, OnlyTheDeathSoundRestartsWhileItIsStillSounding) {
    struct Row {
        const char* name;
        // Pointers to members let one loop call each effect and reach the source that belongs to
        // it.
        void (MusicHelper::*play)();
        eng::Ref<eng::AudioSource> MusicHelper::*source;
        bool restarts;
    };
    const Row rows[] = {
        {"EffectDie", &MusicHelper::EffectDie, &MusicHelper::Effect_Die, true},
        {"EffectCrystal", &MusicHelper::EffectCrystal, &MusicHelper::Effect_Crystal, false},
        {"EffectKelt", &MusicHelper::EffectKelt, &MusicHelper::Effect_Kelt, false},
        {"EffectStart", &MusicHelper::EffectStart, &MusicHelper::Effect_Start, false},
        {"EffectOverload", &MusicHelper::EffectOverload, &MusicHelper::Effect_Overload, false},
        {"EffectDamage", &MusicHelper::EffectDamage, &MusicHelper::Effect_Damage, false},
        {"EffectRocket", &MusicHelper::EffectRocket, &MusicHelper::Effect_Rocket, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh rig for each row keeps the sounds of earlier rows out of the check.
        WorldRig rig;
        rig.frame(0);
        eng::AudioSource& src = *(rig.music->*r.source);
        EXPECT_FALSE(src.isPlaying());
        (rig.music->*r.play)();
        ASSERT_TRUE(src.isPlaying());
        ASSERT_NE(src.clip, nullptr);
        rig.frames(12);  // 0.2 s into the sound
        (rig.music->*r.play)();
        EXPECT_TRUE(src.isPlaying());
        if (r.restarts) {
            EXPECT_EQ(src.playTime(), 0.0f) << "two deaths must restart the sound";
        } else {
            EXPECT_NEAR(src.playTime(), 0.2f, 1e-3) << "a second call cut the sound short";
        }

        // Once it has finished, the next call plays it again from the start.
        rig.frames(90);
        EXPECT_FALSE(src.isPlaying());
        (rig.music->*r.play)();
        EXPECT_TRUE(src.isPlaying());
        EXPECT_EQ(src.playTime(), 0.0f);
    }
}

TEST(MusicHelper, EachEffectPicksItsClipFromItsOwnList) {
    WorldRig rig;
    rig.frame(0);
    // The death sound restarts on every call, so twenty calls test the choice of clip many times
    // over, where a single draw could hit the right list by luck.
    for (int i = 0; i < 20; ++i) {
        rig.music->EffectDie();
        EXPECT_TRUE(inList(rig.music->Effect_Die->clip, rig.music->Clip_Die));
    }
    rig.music->EffectCrystal();
    EXPECT_EQ(rig.music->Effect_Crystal->clip, rig.music->Clip_Crystal[0]);
    // The rocket effect keeps the clip its source already holds, so the clip is noted before the
    // call and must be the same after it.
    const eng::ClipPtr own = rig.music->Effect_Rocket->clip;
    rig.music->EffectRocket();
    EXPECT_EQ(rig.music->Effect_Rocket->clip, own);
}

}  // namespace
