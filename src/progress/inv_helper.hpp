#pragma once
// The inventory holder: the one record of the player's state that lives across scene changes.
// It loads its fields when created; every other behaviour reads and changes them directly and
// writes the matching key itself.
#include <cstdint>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/services/game_context.hpp"
#include "progress/gpgs_ids.hpp"

namespace eng {
class Text;
}

// The gem balance as every page shows it: "0" for none, the whole number above. A negative
// balance, which the game never stores, leaves the text as it was.
void showGemBalance(eng::Text& text, float gem);

class InvHelper : public eng::Component {
public:
    // The scene lays out the values a fresh player starts with.
    struct Layout {
        float Gem = 0;
        float Life = 1;
        float LifeMax = 3;
    };
    InvHelper(const services::GameContext& context, Layout layout);

    std::string authCode;
    float Gem = 0;
    float UnlockSpriteHemlet = 0;
    float PauseCounter = 0;
    float Life = 1;
    float LifeInGame = 0;
    float LifeMax = 3;
    float BezUpRegen = 0;
    float BezUpRegenMax = 7;
    float MagniteUp = 0;
    float MagniteUpMax = 7;
    float ScoreUp = 0;
    float ScoreUpMax = 7;
    float RocketUp = 0;
    float RocketUpMax = 7;
    float LikeProverka = 0;
    bool CanControl = false;
    float TrainingCount = 0;
    bool AudioBool = true;
    float FirstBonus = 0;
    // Memory only: the menu was built anew in a language chosen on its settings page, and the
    // hub that comes up goes on with the same visit there.
    bool BackToSettings = false;

    GPGSIds ids;

    void awake() override;
    void start() override;

    void LoadInvHelper();
    void Login();
    void GetAchiv(const std::string& id);
    void Leaderboard(const std::string& leaderboardId, std::int64_t score);
    void SaveInvHelper();

    // True once this holder found an older one and removed itself.
    bool isDuplicate() const { return m_duplicate; }

private:
    eng::Routine InvWait();

    const services::GameContext& m_context;
    bool m_duplicate = false;
};
