#pragma once
// The settings page: the sound switch, the second playlist's switch (shown once its code is
// redeemed), promo codes, one-time gems for visiting the social pages, links, the game services'
// sign-in and screens, and erasing all progress.
#include <map>
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/game_context.hpp"

class InvHelper;
class MusicHelper;

class MenuSetting : public eng::Component {
public:
    static constexpr float kSocialReward = 50;

    explicit MenuSetting(const services::GameContext& context) : m_context(context) {}

    eng::Ref<InvHelper> _invHelper;
    eng::Ref<MusicHelper> _MusicHelper;
    eng::Ref<eng::InputField> IfProComde;
    eng::Ref<eng::Toggle> Audiotoggle;
    eng::Ref<eng::Text> PromoNagradaText;
    eng::Ref<eng::GameObject> PromoPanel;
    eng::Ref<eng::Image> PromoNagradaImage;
    eng::SpritePtr RewardSprite;
    eng::Ref<eng::GameObject> NagradaPanel;
    float PromoMoonOrbRider = 0, TideWalker = 0, SunFrog = 0, KorBLUE = 0, QOX = 0;
    eng::Ref<eng::GameObject> GymButton;
    eng::Ref<eng::Toggle> GymToggle;
    float InstaCount = 0;
    eng::Ref<eng::GameObject> InstaReward;
    float TwitterCount = 0;
    eng::Ref<eng::GameObject> TwitterReward;
    float YouTubeCount = 0;
    eng::Ref<eng::GameObject> YouTubeReward;
    eng::Ref<eng::GameObject> DeletePanel;
    eng::Ref<eng::GameObject> LanguageLoadingPanel;

    void start() override;

    void ProCodeProverka();
    void Mute();
    void GymBotton();
    void InstaClick();
    void TwitterClick();
    void YouTubeClick();
    void Google();
    void Twitter();
    void YouTube();
    void Instagram();
    void Policy();
    void Patreon();
    void QuorbLink();
    void TovikLink();
    void SnubLink();
    void GoogleLogin();
    void GoogleLogout();
    void LadderUI();
    void AchievsUI();
    void PromoPanelProv();
    void NagradaPanelProv();
    void DeletePanel_Active();
    // The menu is built anew in the language chosen, and the player comes back to this page.
    void ChooseLanguage(const std::string& code);
    void Clean();

private:
    // The flag of a configured code: the five named fields, or a flag kept for a code the
    // configuration adds. Only configured code texts ever reach here.
    float& flagOf(const std::string& code);
    // The key of the code that unlocks the second playlist, from the configuration.
    std::string playlistCodeKey() const;
    void socialClick(float& count, std::string_view key, const eng::Ref<eng::GameObject>& marker);

    const services::GameContext& m_context;
    std::map<std::string, float, std::less<>> m_otherCodeFlags;
};
