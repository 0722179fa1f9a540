#pragma once
// The achievements page: thirteen goals, each claimable by hand once its counter reaches the
// goal's threshold. A claim pays gems, reports the achievement to the game services and counts
// towards the thirteenth goal, which asks for all the others.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/game_context.hpp"
#include "progress/gpgs_ids.hpp"

class AchivHelper;
class InvHelper;

class AchivPanel : public eng::Component {
public:
    static constexpr int kGoals = 13;

    explicit AchivPanel(const services::GameContext& context) : m_context(context) {}

    eng::Ref<AchivHelper> _achivHelper;
    eng::Ref<InvHelper> _invHelper;
    eng::Ref<eng::GameObject> ExclamImg;
    std::vector<eng::Ref<eng::GameObject>> ExclamImgs;  // by goal index
    float AchivMax = kGoals;
    eng::Ref<eng::Text> Achiv_Progress_Text;
    eng::Ref<eng::Image> AchivBarImg;

    eng::Ref<eng::Text> AchivChest10_Text, AchivDist100_Text, AchivDist300_Text, AchivDist500_Text,
        AchivDist10000_Text, AchivFirstSkins_Text, AchivFullSkins_Text, AchivEnemyKill_Text, AchivQuorb_Text,
        AchivCrystal100_Text, AchivCrystal1000_Text, AchivCrystal10000_Text, AchivAchiv_Text;
    eng::Ref<eng::Button> AchivChest10_Button, AchivDist100_Button, AchivDist300_Button, AchivDist500_Button,
        AchivDist10000_Button, AchivFirstSkins_Button, AchivFullSkins_Button, AchivEnemyKill_Button,
        AchivQuorb_Button, AchivCrystal100_Button, AchivCrystal1000_Button, AchivCrystal10000_Button,
        AchivAchiv_Button;
    std::vector<eng::Ref<eng::GameObject>> ComletePanel;  // by goal index

    float IsAchivChest10 = 0, IsAchivDist100 = 0, IsAchivDist300 = 0, IsAchivDist500 = 0, IsAchivDist10000 = 0,
          IsAchivFirstSkins = 0, IsAchivFullSkins = 0, IsAchivEnemyKill = 0, IsAchivQuorb = 0, IsAchivAchiv = 0,
          IsAchivCrystal100 = 0, IsAchivCrystal1000 = 0, IsAchivCrystal10000 = 0;

    void start() override;
    // Runs while the page is not drawn too: the hub only switches its layer off.
    void update() override;

    void LoadSaveAchiv();
    void AchivUpdater();
    void AchivProgressSlider();

    void Ready_AchivChest10();
    void Ready_AchivDist100();
    void Ready_AchivDist300();
    void Ready_AchivDist500();
    void Ready_AchivDist10000();
    void Ready_AchivFirstSkins();
    void Ready_AchivFullSkins();
    void Ready_AchivEnemyKill();
    void Ready_AchivQuorb();
    void Ready_AchivCrystal100();
    void Ready_AchivCrystal1000();
    void Ready_AchivCrystal10000();
    void Ready_AchivAchiv();

    void Click_AchivChest10();
    void Click_AchivDist100();
    void Click_AchivDist300();
    void Click_AchivDist500();
    void Click_AchivDist10000();
    void Click_AchivFirstSkins();
    void Click_AchivFullSkins();
    void Click_AchivEnemyKill();
    void Click_AchivQuorb();
    void Click_AchivCrystal00();
    void Click_AchivCrystal000();
    void Click_AchivCrystal10000();
    void Click_AchivAchiv();

    // One row of the goal table.
    struct Goal {
        std::string_view name;  // "AchivChest10"
        float AchivHelper::* counter;
        float threshold;
        std::string_view suffix;  // follows the counter in the progress text: "/10"
        float reward;             // gems
        int index;                // entry of ExclamImgs and ComletePanel
        eng::Ref<eng::Text> AchivPanel::* text;
        eng::Ref<eng::Button> AchivPanel::* button;
        float AchivPanel::* flag;
        std::string_view key;  // the claim flag's key
        std::string GPGSIds::* achievement;
    };
    static const std::array<Goal, kGoals>& goals();  // in the order of the goal table
    // The claim operation of a goal, for the layout that binds the buttons.
    using Operation = void (AchivPanel::*)();
    static Operation claimOperation(int goalIndex);

private:
    void ready(const Goal& g);
    void claim(const Goal& g);
    const services::GameContext& m_context;
};
