/*
 * Drives the achievements page from one table, whose rows tie a counter of AchivHelper to a
 * threshold, a reward, a claim flag and the widgets that show it. start() finds the two helpers,
 * loads the claim flags and tests the goals, and update() repeats the test for four of them.
 * ready() only changes what is shown, while claim() changes the state: the flag, the gems and the
 * count of claims that the last goal reads in turn. The named Ready_ and Click_ methods are thin
 * wrappers that pick their row by number.
 */
#include "progress/achiv_panel.hpp"

#include "platform/engine/format.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"

namespace {
using P = AchivPanel;
using H = AchivHelper;
}  // namespace

// The table is built on the first call and shared afterwards. A row's position must equal its
// index field: the wrappers and claimOperation() select by position, while the marks and the
// complete panels are selected by index. Pointers to members let one ready() and one claim() serve
// every row.
const std::array<AchivPanel::Goal, AchivPanel::kGoals>& AchivPanel::goals() {
    static const std::array<Goal, kGoals> kTable = {{
        {"AchivChest10", &H::AchivChest, 10, "/10", 50, 0, &P::AchivChest10_Text, &P::AchivChest10_Button,
         &P::IsAchivChest10, keys::IsAchivChest10, &GPGSIds::achievement_open_10_chest},
        {"AchivDist100", &H::AchivDist, 100, "/100", 50, 1, &P::AchivDist100_Text, &P::AchivDist100_Button,
         &P::IsAchivDist100, keys::IsAchivDist100, &GPGSIds::achievement_cover_the_distance_100},
        {"AchivDist300", &H::AchivDist, 300, "/300", 100, 2, &P::AchivDist300_Text, &P::AchivDist300_Button,
         &P::IsAchivDist300, keys::IsAchivDist300, &GPGSIds::achievement_cover_the_distance_300},
        {"AchivDist500", &H::AchivDist, 500, "/500", 150, 3, &P::AchivDist500_Text, &P::AchivDist500_Button,
         &P::IsAchivDist500, keys::IsAchivDist500, &GPGSIds::achievement_cover_the_distance_500},
        {"AchivDist10000", &H::AchivDist, 10000, "/10000", 200, 4, &P::AchivDist10000_Text, &P::AchivDist10000_Button,
         &P::IsAchivDist10000, keys::IsAchivDist10000, &GPGSIds::achievement_cover_the_distance_10000},
        {"AchivFirstSkins", &H::AchivSkins, 1, "/1", 50, 5, &P::AchivFirstSkins_Text, &P::AchivFirstSkins_Button,
         &P::IsAchivFirstSkins, keys::IsAchivFirstSkins, &GPGSIds::achievement_open_first_skin},
        {"AchivFullSkins", &H::AchivSkins, 20, "/20", 100, 6, &P::AchivFullSkins_Text, &P::AchivFullSkins_Button,
         &P::IsAchivFullSkins, keys::IsAchivFullSkins, &GPGSIds::achievement_open_all_skins},
        {"AchivEnemyKill", &H::AchivEnemyKill, 100, "/100", 50, 7, &P::AchivEnemyKill_Text, &P::AchivEnemyKill_Button,
         &P::IsAchivEnemyKill, keys::IsAchivEnemyKill, &GPGSIds::achievement_defeat_100_enemies},
        {"AchivQuorb", &H::AchivQuorb, 1, "/1", 50, 8, &P::AchivQuorb_Text, &P::AchivQuorb_Button, &P::IsAchivQuorb,
         keys::IsAchivQuorb, &GPGSIds::achievement_quorblactica},
        {"AchivCrystal100", &H::AchivCrystal, 100, "/100", 50, 9, &P::AchivCrystal100_Text,
         &P::AchivCrystal100_Button, &P::IsAchivCrystal100, keys::IsAchivCrystal100,
         &GPGSIds::achievement_collect_100_currencies},
        {"AchivCrystal1000", &H::AchivCrystal, 1000, "/1000", 100, 10, &P::AchivCrystal1000_Text,
         &P::AchivCrystal1000_Button, &P::IsAchivCrystal1000, keys::IsAchivCrystal1000,
         &GPGSIds::achievement_collect_1000_currencies},
        {"AchivCrystal10000", &H::AchivCrystal, 10000, "/10000", 150, 11, &P::AchivCrystal10000_Text,
         &P::AchivCrystal10000_Button, &P::IsAchivCrystal10000, keys::IsAchivCrystal10000,
         &GPGSIds::achievement_collect_10000_currencies},
        // Its counter counts claims: the twelve others make it claimable, its own claim makes 13.
        {"AchivAchiv", &H::AchivAchiv, 12, "/13", 200, 12, &P::AchivAchiv_Text, &P::AchivAchiv_Button, &P::IsAchivAchiv,
         keys::IsAchivAchiv, &GPGSIds::achievement_unlock_all_achievements},
    }};
    return kTable;
}

// The order here must match goals(): index 9 gives Click_AchivCrystal00, which claims row 9,
// AchivCrystal100. An index outside 0 to 12 gives a null pointer, so the caller has to test the
// result before calling through it.
AchivPanel::Operation AchivPanel::claimOperation(int goalIndex) {
    static constexpr std::array<Operation, kGoals> kOps = {
        &P::Click_AchivChest10,    &P::Click_AchivDist100,     &P::Click_AchivDist300,    &P::Click_AchivDist500,
        &P::Click_AchivDist10000,  &P::Click_AchivFirstSkins,  &P::Click_AchivFullSkins,  &P::Click_AchivEnemyKill,
        &P::Click_AchivQuorb,      &P::Click_AchivCrystal00,   &P::Click_AchivCrystal000, &P::Click_AchivCrystal10000,
        &P::Click_AchivAchiv};
    if (goalIndex < 0 || goalIndex >= kGoals) return nullptr;
    return kOps[static_cast<std::size_t>(goalIndex)];
}

// The order matters: LoadSaveAchiv() ends by drawing the bar from _achivHelper, and AchivUpdater()
// compares counters with the flags just loaded. AchivHelper must have loaded its counters by then,
// or the bar and the checks made only once work from zeros.
void AchivPanel::start() {
    _invHelper = scene().find<InvHelper>();
    _achivHelper = scene().find<AchivHelper>();
    LoadSaveAchiv();
    AchivUpdater();
}

// A chest opened through LuckyBoxHelper raises AchivChest and a claim on this page raises
// AchivAchiv, so these goals can become claimable while the page exists and are tested each frame.
void AchivPanel::update() {
    Ready_AchivChest10();
    Ready_AchivFirstSkins();
    Ready_AchivFullSkins();
    Ready_AchivAchiv();
    if (Achiv_Progress_Text)
        Achiv_Progress_Text->text = eng::formatWhole(_achivHelper->AchivAchiv) + "/" + eng::formatWhole(AchivMax);
}

void AchivPanel::LoadSaveAchiv() {
    // Each flag is 0 while the goal is unclaimed and 1 once claimed. The member is its own
    // default, so a key never stored leaves it at 0.
    const store::PrefsStore& p = m_context.prefs;
    IsAchivChest10 = p.getFloat(keys::IsAchivChest10, IsAchivChest10);
    IsAchivDist100 = p.getFloat(keys::IsAchivDist100, IsAchivDist100);
    IsAchivDist300 = p.getFloat(keys::IsAchivDist300, IsAchivDist300);
    IsAchivDist500 = p.getFloat(keys::IsAchivDist500, IsAchivDist500);
    IsAchivDist10000 = p.getFloat(keys::IsAchivDist10000, IsAchivDist10000);
    IsAchivFirstSkins = p.getFloat(keys::IsAchivFirstSkins, IsAchivFirstSkins);
    IsAchivFullSkins = p.getFloat(keys::IsAchivFullSkins, IsAchivFullSkins);
    IsAchivEnemyKill = p.getFloat(keys::IsAchivEnemyKill, IsAchivEnemyKill);
    IsAchivQuorb = p.getFloat(keys::IsAchivQuorb, IsAchivQuorb);
    IsAchivAchiv = p.getFloat(keys::IsAchivAchiv, IsAchivAchiv);
    IsAchivCrystal100 = p.getFloat(keys::IsAchivCrystal100, IsAchivCrystal100);
    IsAchivCrystal1000 = p.getFloat(keys::IsAchivCrystal1000, IsAchivCrystal1000);
    IsAchivCrystal10000 = p.getFloat(keys::IsAchivCrystal10000, IsAchivCrystal10000);
    AchivProgressSlider();
}

// The nine goals whose counters only a run changes are tested once, when the page starts.
void AchivPanel::AchivUpdater() {
    Ready_AchivDist100();
    Ready_AchivDist300();
    Ready_AchivDist500();
    Ready_AchivDist10000();
    Ready_AchivEnemyKill();
    Ready_AchivQuorb();
    Ready_AchivCrystal100();
    Ready_AchivCrystal1000();
    Ready_AchivCrystal10000();
}

void AchivPanel::AchivProgressSlider() {
    // AchivMax is 13, so twelve claims fill the bar to about 0.92 and the thirteenth fills it
    // completely.
    if (AchivBarImg) AchivBarImg->fillAmount = _achivHelper->AchivAchiv / AchivMax;
}

// Puts a goal's widgets into one of three states. With AchivChest at 7 and the flag at 0, the
// button is disabled and the text reads 7/10; at 10 the button is enabled and both marks appear;
// with the flag at 1 the counter no longer matters and the complete panel shows.
void AchivPanel::ready(const Goal& g) {
    const float counter = (*_achivHelper).*g.counter;
    const float flag = this->*g.flag;
    const eng::Ref<eng::Text>& text = this->*g.text;
    const eng::Ref<eng::Button>& button = this->*g.button;
    // A readiness check only ever shows marks; a claim is what hides them.
    if (counter >= g.threshold && flag == 0) {
        if (button) button->interactable = true;
        if (text) text->text = m_context.localization.text("Achiv.Take");
        setShown(ExclamImg, true);
        setShown(ExclamImgs, g.index, true);
        return;
    }
    // Two cases get here, a goal still short of its threshold and one already claimed, and neither
    // may be claimed now.
    if (button) button->interactable = false;
    if (flag == 0) {
        // The text rounds while the test does not: a record of 99.6 reads 100/100 and waits.
        if (text) text->text = eng::formatNumber(counter, "0") + std::string(g.suffix);
    } else if (flag == 1) {
        if (text) text->text = m_context.localization.text("Achiv.Complete");
        setShown(ComletePanel, g.index, true);
    }
}

// Neither the threshold nor the flag is tested here, so this must run only for a goal that is
// reached and unclaimed. ready() upholds that by keeping the button disabled in the other cases.
void AchivPanel::claim(const Goal& g) {
    // The object lives until the function returns, so the claim count written near the end belongs
    // to the same group of changes.
    const store::Change claiming(m_context.prefs);  // the claim and its gems reach the disk together
    this->*g.flag = 1;
    m_context.prefs.setFloat(g.key, 1);
    _invHelper->Gem += g.reward;
    m_context.prefs.setFloat(keys::Gem, _invHelper->Gem);
    // Goals tested only by AchivUpdater() have no check each frame to disable their button, so
    // without this line a second press would pay the reward again.
    if (const auto& b = this->*g.button) b->interactable = false;
    // The overall mark goes even when other goals are still claimable; their next check brings it back.
    setShown(ExclamImg, false);
    setShown(ExclamImgs, g.index, false);
    setShown(ComletePanel, g.index, true);
    // The row holds only a pointer to a field of GPGSIds; the identifier itself comes from the ids
    // that InvHelper filled from the configuration.
    _invHelper->GetAchiv(_invHelper->ids.*g.achievement);
    _achivHelper->AchivAchiv += 1;
    // The count is stored with the flag and not left to the timed save. If the game ended between
    // the two, the goal would stay claimed with the count one short, and AchivAchiv could no
    // longer reach 12.
    m_context.prefs.setFloat(keys::AchivAchiv, _achivHelper->AchivAchiv);
    AchivProgressSlider();
}

// Makes both wrappers for one row. The click name is a separate argument because rows 9 and 10 use
// Click_AchivCrystal00 and Click_AchivCrystal000, which do not follow from the goal's name.
#define SAUCER_GOAL(index, name, click)                 \
    void AchivPanel::Ready_##name() { ready(goals()[index]); } \
    void AchivPanel::click() { claim(goals()[index]); }
SAUCER_GOAL(0, AchivChest10, Click_AchivChest10)
SAUCER_GOAL(1, AchivDist100, Click_AchivDist100)
SAUCER_GOAL(2, AchivDist300, Click_AchivDist300)
SAUCER_GOAL(3, AchivDist500, Click_AchivDist500)
SAUCER_GOAL(4, AchivDist10000, Click_AchivDist10000)
SAUCER_GOAL(5, AchivFirstSkins, Click_AchivFirstSkins)
SAUCER_GOAL(6, AchivFullSkins, Click_AchivFullSkins)
SAUCER_GOAL(7, AchivEnemyKill, Click_AchivEnemyKill)
SAUCER_GOAL(8, AchivQuorb, Click_AchivQuorb)
SAUCER_GOAL(9, AchivCrystal100, Click_AchivCrystal00)
SAUCER_GOAL(10, AchivCrystal1000, Click_AchivCrystal000)
SAUCER_GOAL(11, AchivCrystal10000, Click_AchivCrystal10000)
SAUCER_GOAL(12, AchivAchiv, Click_AchivAchiv)
#undef SAUCER_GOAL
