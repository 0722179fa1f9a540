/*
 * Connects the settings page's controls to the saved preferences, the shared InvHelper and the
 * music helper. MenuSetting::start looks up both helpers and loads the saved marks and switches,
 * so it has to run before the button handlers. Handlers that change progress update the value in
 * memory and store it under its key in the same call. Rewards are paid once: a mark of 0 means not
 * yet given, and it is set together with the gems. The remaining handlers open links, call the
 * game services or flip panels.
 */
#include "menus/menu_setting.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/format.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/services/game_config.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"
#include "world/music_helper.hpp"

namespace {
constexpr float kRegularPlaylist = 0;
constexpr float kSecondPlaylist = 1;
constexpr int kFirstTrack = 0;
constexpr int kSecondTrack = 1;

}  // namespace

// Returns a reference so that callers can both read and set the mark. A code without a named field
// gets an entry starting at 0 on first use, and std::map keeps that reference valid when other
// entries are added.
float& MenuSetting::flagOf(const std::string& code) {
    if (code == keys::MoonOrbRider) return PromoMoonOrbRider;
    if (code == keys::TideWalker) return TideWalker;
    if (code == keys::SunFrog) return SunFrog;
    if (code == keys::KorBLUE) return KorBLUE;
    if (code == keys::QOX) return QOX;
    return m_otherCodeFlags[code];
}

// The first configured code that unlocks the playlist wins; QOX is the fallback when none does.
std::string MenuSetting::playlistCodeKey() const {
    for (const auto& c : m_context.config.promoCodes)
        if (c.unlocksSecondPlaylist) return c.code;
    return std::string(keys::QOX);
}

void MenuSetting::start() {
    // Whatever a run left behind (a pause, the cut-scene), the menu runs at normal speed.
    time().setTimeScale(1);
    _invHelper = scene().find<InvHelper>();
    _MusicHelper = scene().find<MusicHelper>();
    const store::PrefsStore& p = m_context.prefs;

    // The field's own value is the default, so a missing key leaves the count as it was.
    InstaCount = p.getFloat(keys::InstaCount, InstaCount);
    TwitterCount = p.getFloat(keys::TwitterCount, TwitterCount);
    YouTubeCount = p.getFloat(keys::YouTubeCount, YouTubeCount);
    if (InstaCount == 1) setShown(InstaReward, false);
    if (TwitterCount == 1) setShown(TwitterReward, false);
    if (YouTubeCount == 1) setShown(YouTubeReward, false);

    // A change of a switch runs its operation, here as anywhere; setting the state it already
    // has changes nothing.
    if (p.hasKey(keys::AudioPause) && Audiotoggle) {
        const float paused = p.getFloat(keys::AudioPause);
        if (paused == 0) {
            Audiotoggle->setIsOn(true);
            _invHelper->AudioBool = true;
        }
        if (paused == 1) {
            Audiotoggle->setIsOn(false);
            _invHelper->AudioBool = false;
        }
    }

    // Only the key's presence is tested, not its value; ProCodeProverka writes it when the code is
    // redeemed.
    if (!p.hasKey(playlistCodeKey())) {
        setShown(GymButton, false);
    } else {
        setShown(GymButton, true);
        const float choice = p.getFloat(keys::MusicAcive);  // absent reads 0, the first playlist
        if (GymToggle && choice == kRegularPlaylist) GymToggle->setIsOn(false);
        if (GymToggle && choice == kSecondPlaylist) GymToggle->setIsOn(true);
    }

    // Without this a code redeemed in an earlier session would read 0 and could pay its gems
    // again.
    for (const auto& c : m_context.config.promoCodes) {
        float& flag = flagOf(c.code);
        flag = p.getFloat(c.code, flag);
    }
}

void MenuSetting::ProCodeProverka() {
    if (!IfProComde) return;
    // Exact, case-sensitive equality with the configured codes, in their order; the typed text
    // itself never becomes a key: only a configured code's own text does.
    const std::string& typed = IfProComde->text;
    for (const auto& c : m_context.config.promoCodes) {
        if (typed != c.code) continue;
        float& flag = flagOf(c.code);
        if (flag != 0) return;  // redeemed already: nothing, silently
        // Lives until the return below, so the playlist choice that GymBotton stores falls within
        // it too.
        const store::Change redeeming(m_context.prefs);  // the code's mark and its gems go together
        flag = 1;
        m_context.prefs.setFloat(c.code, 1);
        if (c.unlocksSecondPlaylist) {
            // Set here as well as in GymBotton, which returns early when there is no toggle.
            _MusicHelper->MusicAcive = kSecondPlaylist;
            m_context.prefs.setFloat(keys::MusicAcive, _MusicHelper->MusicAcive);
        }
        _invHelper->Gem += c.gems;
        m_context.prefs.setFloat(keys::Gem, _invHelper->Gem);
        setShown(NagradaPanel, true);
        std::string reward = eng::formatNumber(c.gems, "+#");
        if (c.unlocksSecondPlaylist) reward += " +" + c.code;
        if (PromoNagradaText) PromoNagradaText->text = reward;
        if (PromoNagradaImage) PromoNagradaImage->sprite = RewardSprite;
        if (c.unlocksSecondPlaylist) {
            setShown(GymButton, true);
            // The switch is set silently and its operation called by hand. That runs it exactly
            // once, and also when the switch was already on, where a plain set would change
            // nothing.
            if (GymToggle) GymToggle->setIsOnWithoutNotify(true);
            GymBotton();
        }
        return;
    }
}

// The switch means sound on while the stored value means paused, so the two are opposites: switch
// off stores 1, which `start` turns back into an off switch. The state is read back from the audio
// engine, so what is saved is what the engine reports.
void MenuSetting::Mute() {
    if (!Audiotoggle) return;
    engine().audio().setPaused(!Audiotoggle->isOn());
    const bool paused = engine().audio().paused();
    m_context.prefs.setFloat(keys::AudioPause, paused ? 1.0f : 0.0f);
    // The music helper starts a new track at the end of one only while this is set.
    _invHelper->AudioBool = !paused;
}

// Takes the choice from the switch, so the switch must be set before this is called. It saves the
// choice and starts the matching track at once.
void MenuSetting::GymBotton() {
    if (!GymToggle) return;
    const bool second = GymToggle->isOn();
    _MusicHelper->MusicAcive = second ? kSecondPlaylist : kRegularPlaylist;
    m_context.prefs.setFloat(keys::MusicAcive, _MusicHelper->MusicAcive);
    _MusicHelper->PlayMusic(second ? kSecondTrack : kFirstTrack);
}

// `count` is the caller's own field, and its test must come before it is set to 1. With 120 gems,
// the first press gives 170 and stores both values; a second press leaves 170.
void MenuSetting::socialClick(float& count, std::string_view key, const eng::Ref<eng::GameObject>& marker) {
    // The page opens on every press; the gems come with the first only, saved with its mark.
    const store::Change visit(m_context.prefs);
    if (count == 0) {
        _invHelper->Gem += kSocialReward;
        m_context.prefs.setFloat(keys::Gem, _invHelper->Gem);
    }
    count = 1;
    m_context.prefs.setFloat(key, 1);
    setShown(marker, false);
}

void MenuSetting::InstaClick() {
    // The reward is handled before the browser opens, so it does not depend on the page loading or
    // on the player coming back.
    socialClick(InstaCount, keys::InstaCount, InstaReward);
    Instagram();
}

void MenuSetting::TwitterClick() {
    socialClick(TwitterCount, keys::TwitterCount, TwitterReward);
    Twitter();
}

void MenuSetting::YouTubeClick() {
    socialClick(YouTubeCount, keys::YouTubeCount, YouTubeReward);
    YouTube();
}

void MenuSetting::Google() { m_context.browser.open(m_context.config.urls.developerPage); }
void MenuSetting::Twitter() { m_context.browser.open(m_context.config.urls.twitter); }
void MenuSetting::YouTube() { m_context.browser.open(m_context.config.urls.youTube); }
void MenuSetting::Instagram() { m_context.browser.open(m_context.config.urls.instagram); }
void MenuSetting::Policy() { m_context.browser.open(m_context.config.urls.privacyPolicy); }
void MenuSetting::Patreon() { m_context.browser.open(m_context.config.urls.patreon); }
void MenuSetting::QuorbLink() { m_context.browser.open(m_context.config.urls.quorbStore); }
void MenuSetting::TovikLink() { m_context.browser.open(m_context.config.urls.tovikStore); }
void MenuSetting::SnubLink() { m_context.browser.open(m_context.config.urls.snubStore); }

void MenuSetting::GoogleLogin() {
    services::GameServices& gs = m_context.gameServices;
    if (gs.isSignedIn()) return;
    // The callback captures nothing, so it may run after this page is gone.
    gs.signIn([](bool success) { eng::debug(success ? "Logged in" : "Failed"); });
}

void MenuSetting::GoogleLogout() { m_context.gameServices.signOut(); }
void MenuSetting::LadderUI() { m_context.gameServices.showLeaderboardUI(); }
void MenuSetting::AchievsUI() { m_context.gameServices.showAchievementsUI(); }

void MenuSetting::PromoPanelProv() { flipShown(PromoPanel); }
void MenuSetting::NagradaPanelProv() { flipShown(NagradaPanel); }
void MenuSetting::DeletePanel_Active() { flipShown(DeletePanel); }

void MenuSetting::ChooseLanguage(const std::string& code) {
    m_context.localization.setLanguage(code);
    // MultPanel::start reads and clears this flag: it reopens the settings and does not count the
    // rebuilt menu as a new visit.
    _invHelper->BackToSettings = true;
    setShown(LanguageLoadingPanel, true);
}

void MenuSetting::Clean() {
    // The game services keep what was reported to them; only the saved progress goes.
    m_context.prefs.deleteAll();
    eng::log("all progress erased");
    // The fields here and in InvHelper still hold the old progress, and a later save would write
    // it back, so the game quits straight after erasing.
    engine().quit();
}
