#pragma once
// Every key of the saved progress, each a fixed text of its own. Keys are case-sensitive and used
// exactly as written; all hold a float except "IsChest" (int) and "ProfitChest" (text).
#include <array>
#include <string_view>

namespace keys {

// Inventory, loaded by the inventory holder when it is created.
inline constexpr std::string_view Gem = "Gem";
inline constexpr std::string_view UnlockSpriteHemlet = "UnlockSpriteHemlet";
inline constexpr std::string_view Life = "Life";
inline constexpr std::string_view BezUpRegen = "BezUpRegen";
inline constexpr std::string_view MagniteUp = "MagniteUp";
inline constexpr std::string_view ScoreUp = "ScoreUp";
inline constexpr std::string_view RocketUp = "RocketUp";
inline constexpr std::string_view FirstBonus = "FirstBonus";
inline constexpr std::string_view TrainingCount = "TrainingCount";
inline constexpr std::string_view LikeProverka = "LikeProverka";

// Run statistics.
inline constexpr std::string_view Distance = "Distance";  // the record; read without a has-key test
inline constexpr std::string_view DeathValue = "DeathValue";

// Achievement counters.
inline constexpr std::string_view AchivChest = "AchivChest";
inline constexpr std::string_view AchivDist = "AchivDist";
inline constexpr std::string_view AchivSkins = "AchivSkins";
inline constexpr std::string_view AchivCrystal = "AchivCrystal";
inline constexpr std::string_view AchivEnemyKill = "AchivEnemyKill";
inline constexpr std::string_view AchivQuorb = "AchivQuorb";
inline constexpr std::string_view AchivAchiv = "AchivAchiv";

// Achievement claims: 1 once the goal's reward has been taken.
inline constexpr std::string_view IsAchivChest10 = "IsAchivChest10";
inline constexpr std::string_view IsAchivDist100 = "IsAchivDist100";
inline constexpr std::string_view IsAchivDist300 = "IsAchivDist300";
inline constexpr std::string_view IsAchivDist500 = "IsAchivDist500";
inline constexpr std::string_view IsAchivDist10000 = "IsAchivDist10000";
inline constexpr std::string_view IsAchivFirstSkins = "IsAchivFirstSkins";
inline constexpr std::string_view IsAchivFullSkins = "IsAchivFullSkins";
inline constexpr std::string_view IsAchivEnemyKill = "IsAchivEnemyKill";
inline constexpr std::string_view IsAchivQuorb = "IsAchivQuorb";
inline constexpr std::string_view IsAchivAchiv = "IsAchivAchiv";
inline constexpr std::string_view IsAchivCrystal100 = "IsAchivCrystal100";
inline constexpr std::string_view IsAchivCrystal1000 = "IsAchivCrystal1000";
inline constexpr std::string_view IsAchivCrystal10000 = "IsAchivCrystal10000";

// Lucky chest.
inline constexpr std::string_view IsChest = "IsChest";          // int
inline constexpr std::string_view ProfitChest = "ProfitChest";  // text: ticks of the last opening

// Helmets 2 to 21: 1 once bought. Helmet 1 is everyone's and has no key.
inline constexpr std::string_view BuySkinHemlet2 = "BuySkinHemlet2";
inline constexpr std::string_view BuySkinHemlet3 = "BuySkinHemlet3";
inline constexpr std::string_view BuySkinHemlet4 = "BuySkinHemlet4";
inline constexpr std::string_view BuySkinHemlet5 = "BuySkinHemlet5";
inline constexpr std::string_view BuySkinHemlet6 = "BuySkinHemlet6";
inline constexpr std::string_view BuySkinHemlet7 = "BuySkinHemlet7";
inline constexpr std::string_view BuySkinHemlet8 = "BuySkinHemlet8";
inline constexpr std::string_view BuySkinHemlet9 = "BuySkinHemlet9";
inline constexpr std::string_view BuySkinHemlet10 = "BuySkinHemlet10";
inline constexpr std::string_view BuySkinHemlet11 = "BuySkinHemlet11";
inline constexpr std::string_view BuySkinHemlet12 = "BuySkinHemlet12";
inline constexpr std::string_view BuySkinHemlet13 = "BuySkinHemlet13";
inline constexpr std::string_view BuySkinHemlet14 = "BuySkinHemlet14";
inline constexpr std::string_view BuySkinHemlet15 = "BuySkinHemlet15";
inline constexpr std::string_view BuySkinHemlet16 = "BuySkinHemlet16";
inline constexpr std::string_view BuySkinHemlet17 = "BuySkinHemlet17";
inline constexpr std::string_view BuySkinHemlet18 = "BuySkinHemlet18";
inline constexpr std::string_view BuySkinHemlet19 = "BuySkinHemlet19";
inline constexpr std::string_view BuySkinHemlet20 = "BuySkinHemlet20";
inline constexpr std::string_view BuySkinHemlet21 = "BuySkinHemlet21";

// The helmet keys by helmet number: kBuySkinHemlet[n - 2] is helmet n's key, n = 2 … 21.
inline constexpr std::array<std::string_view, 20> kBuySkinHemlet = {
    BuySkinHemlet2,  BuySkinHemlet3,  BuySkinHemlet4,  BuySkinHemlet5,  BuySkinHemlet6,
    BuySkinHemlet7,  BuySkinHemlet8,  BuySkinHemlet9,  BuySkinHemlet10, BuySkinHemlet11,
    BuySkinHemlet12, BuySkinHemlet13, BuySkinHemlet14, BuySkinHemlet15, BuySkinHemlet16,
    BuySkinHemlet17, BuySkinHemlet18, BuySkinHemlet19, BuySkinHemlet20, BuySkinHemlet21};

// Menu hub.
inline constexpr std::string_view MenuCounter = "MenuCounter";

// Settings.
inline constexpr std::string_view AudioPause = "AudioPause";
inline constexpr std::string_view MusicAcive = "MusicAcive";
inline constexpr std::string_view InstaCount = "InstaCount";
inline constexpr std::string_view TwitterCount = "TwitterCount";
inline constexpr std::string_view YouTubeCount = "YouTubeCount";
// Promo codes: each key is the code's own text, 1 once redeemed.
inline constexpr std::string_view MoonOrbRider = "MoonOrbRider";
inline constexpr std::string_view TideWalker = "TideWalker";
inline constexpr std::string_view SunFrog = "SunFrog";
inline constexpr std::string_view KorBLUE = "KorBLUE";
inline constexpr std::string_view QOX = "QOX";

// The shipped codes' keys: a configured code may take one of these, and no other key of this list.
inline constexpr std::array<std::string_view, 5> kPromoCodes = {MoonOrbRider, TideWalker, SunFrog, KorBLUE, QOX};

// Start-up.
inline constexpr std::string_view LanguageFistStart = "LanguageFistStart";

// Every key in use, for the checks that walk them all.
inline constexpr std::array<std::string_view, 66> kAll = {
    Gem, UnlockSpriteHemlet, Life, BezUpRegen, MagniteUp, ScoreUp, RocketUp, FirstBonus, TrainingCount, LikeProverka,
    Distance, DeathValue,
    AchivChest, AchivDist, AchivSkins, AchivCrystal, AchivEnemyKill, AchivQuorb, AchivAchiv,
    IsAchivChest10, IsAchivDist100, IsAchivDist300, IsAchivDist500, IsAchivDist10000, IsAchivFirstSkins,
    IsAchivFullSkins, IsAchivEnemyKill, IsAchivQuorb, IsAchivAchiv, IsAchivCrystal100, IsAchivCrystal1000,
    IsAchivCrystal10000,
    IsChest, ProfitChest,
    BuySkinHemlet2, BuySkinHemlet3, BuySkinHemlet4, BuySkinHemlet5, BuySkinHemlet6, BuySkinHemlet7,
    BuySkinHemlet8, BuySkinHemlet9, BuySkinHemlet10, BuySkinHemlet11, BuySkinHemlet12, BuySkinHemlet13,
    BuySkinHemlet14, BuySkinHemlet15, BuySkinHemlet16, BuySkinHemlet17, BuySkinHemlet18, BuySkinHemlet19,
    BuySkinHemlet20, BuySkinHemlet21,
    MenuCounter,
    AudioPause, MusicAcive, InstaCount, TwitterCount, YouTubeCount, MoonOrbRider, TideWalker, SunFrog, KorBLUE, QOX,
    LanguageFistStart};

}  // namespace keys
