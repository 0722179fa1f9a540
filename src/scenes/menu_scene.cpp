#include "scenes/menu_scene.hpp"

#include <memory>
#include <string>

#include "content/art.hpp"
#include "content/sound.hpp"
#include "menus/logo_start.hpp"
#include "menus/menu_looks.hpp"
#include "menus/menu_setting.hpp"
#include "menus/mult_panel.hpp"
#include "menus/scene_loading.hpp"
#include "menus/shop_helper.hpp"
#include "menus/skin_helper.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/hooks.hpp"
#include "platform/services/game_config.hpp"
#include "platform/services/local_game_services.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/achiv_panel.hpp"
#include "progress/firebase_analytics_script.hpp"
#include "progress/inv_helper.hpp"
#include "progress/lucky_box_helper.hpp"
#include "scenes/loading_panel.hpp"
#include "scenes/menu_kit.hpp"
#include "scenes/scene_list.hpp"
#include "scenes/ui_kit.hpp"
#include "world/music_helper.hpp"

namespace scenes {

namespace {

using content::ArtId;
using eng::Color;
using eng::GameObject;
using eng::Rect;
using eng::Scene;
using namespace menu_kit;

eng::SpritePtr art(ArtId id) { return content::sprite(id); }

constexpr Rect kFull{0, 0, eng::kUiWidth, eng::kUiHeight};
constexpr Rect kBigPanel{160, 80, 1600, 920};

// The five doors along the bottom of the hub, left to right.
constexpr float kDoorY = 860;
constexpr float kDoorW = 300;
constexpr float kDoorH = 180;
constexpr float kDoorStep = 340;
constexpr float kDoorX0 = 130;
Rect doorRect(int k) { return {kDoorX0 + kDoorStep * static_cast<float>(k), kDoorY, kDoorW, kDoorH}; }
constexpr Rect kPlayRect{660, 660, 600, 150};

enum Door { kUpgradesDoor, kSkinsDoor, kAchievementsDoor, kChestDoor, kOtherGamesDoor };

struct Hub {
    MultPanel* multPanel;
    MenuSetting* setting;
    const services::GameContext* ctx;
};

std::string text(const Hub& h, std::string_view key) { return h.ctx->localization.text(key); }

// A door: an icon over its caption; `badge` gets a red mark in its corner when asked for.
eng::Button& door(Scene& s, const Hub& h, GameObject& parent, const std::string& name, int k, eng::SpritePtr icon,
                  std::string_view captionKey, std::function<void()> onClick) {
    const Rect r = doorRect(k);
    auto& b = ui::button(s, name, parent, r, art(ArtId::ButtonWide), "", std::move(onClick));
    ui::image(s, name + "_Icon", b.gameObject(), {95, 14, 110, 110}, std::move(icon));
    label(s, name + "_Text", b.gameObject(), {10, 118, r.w - 20, 52}, text(h, captionKey), 34);
    return b;
}

GameObject& badge(Scene& s, const std::string& name, GameObject& parent, Rect r) {
    return ui::image(s, name, parent, r, art(ArtId::IconAttention)).gameObject();
}

// --- the hub itself ------------------------------------------------------------------------------

void buildHub(Scene& s, Hub& h, AchivPanel& achiv, LuckyBoxHelper& chest) {
    MultPanel& mp = *h.multPanel;
    auto& hub = ui::canvas(s, "Hub", 0);
    ui::image(s, "HubBackground", hub, kFull, art(ArtId::Background2));
    ui::shade(s, "HubVeil", hub, kFull, {0.02f, 0.03f, 0.10f, 0.35f});

    // Gem balance, top left, with the way to more gems beside it.
    auto& gemBox = ui::image(s, "GemBox", hub, {36, 28, 440, 110}, art(ArtId::PanelInset));
    gemBox.sliced = true;
    ui::image(s, "GemIcon", hub, {56, 42, 82, 82}, art(ArtId::IconGem));
    mp.crystalText = &ui::text(s, "crystalText", hub, {150, 34, 230, 96}, "0", 62, kGold, eng::TextAlign::Left);
    auto& more = captionButton(s, "UpPanelProv", hub, {384, 40, 84, 84}, art(ArtId::ButtonRound), "+",
                               [&mp] { mp.UpPanelProv(); }, 64);
    more.gameObject().get<eng::Image>()->sliced = false;

    iconButton(s, "SettingPanelProv", hub, {1790, 28, 104, 104}, art(ArtId::IconSettings),
               [&mp] { mp.SettingPanelProv(); });

    ui::image(s, "HubLogo", hub, {620, 70, 680, 340}, art(ArtId::Logo));
    auto& craft = ui::image(s, "CraftPreview", hub, {850, 420, 220, 220}, content::saucerSprite(0));
    auto& preview = craft.gameObject().add<CraftPreview>();
    preview.Shown = &craft;
    preview.Rest = craft.gameObject().rect();

    captionButton(s, "LoadingGamePanelProv", hub, kPlayRect, art(ArtId::ButtonWideGold), text(h, "Menu.Play"),
                  [&mp] { mp.LoadingGamePanelProv(); }, 76);

    door(s, h, hub, "UpgradesPanelProv", kUpgradesDoor, art(ArtId::IconMultiplier), "Menu.Upgrades",
         [&mp] { mp.UpgradesPanelProv(); });
    door(s, h, hub, "ShopPanelProv", kSkinsDoor, content::saucerSprite(0), "Menu.Skins", [&mp] { mp.ShopPanelProv(); });
    auto& achivDoor = door(s, h, hub, "AchivCanvasTrue", kAchievementsDoor, art(ArtId::IconTrophy),
                           "Menu.Achievements", [&mp] { mp.AchivCanvasTrue(); });
    auto& chestDoor = door(s, h, hub, "BoxPanelProv", kChestDoor, art(ArtId::IconChest), "Menu.Chest",
                           [&mp] { mp.BoxPanelProv(); });
    door(s, h, hub, "OtherGamesPanelProv", kOtherGamesDoor, art(ArtId::IconStar), "Menu.OtherGames",
         [&mp] { mp.OtherGamesPanelProv(); });

    auto& exclam = badge(s, "ExclamImg", achivDoor.gameObject(), {kDoorW - 56, -18, 70, 70});
    exclam.hide();
    achiv.ExclamImg = &exclam;
    auto& ex = badge(s, "ExPanel", chestDoor.gameObject(), {kDoorW - 56, -18, 70, 70});
    chest.ExPanel = &ex;

    // The rate panel is offered as the hub comes up, once the hub has counted this start.
    hub.add<eng::ShowHook>().onShown = [&mp] { mp.LikeProver(); };
    s.startBefore<MultPanel, eng::ShowHook>();
}

// --- the upgrade shop ----------------------------------------------------------------------------

void buildUpgrades(Scene& s, Hub& h, GameObject& pages) {
    MultPanel& mp = *h.multPanel;
    auto& pg = page(s, "UpgradesPanel", pages, kBigPanel, text(h, "Menu.Upgrades"), [&mp] { mp.UpgradesPanelProv(); });
    auto& shop = pg.add<ShopHelper>(h.ctx->prefs);
    shop.Img_Full = art(ArtId::CellFull);
    shop.Img_Empty = art(ArtId::CellEmpty);
    shop.PriceLife = kFirstLifePrice;

    ui::image(s, "UpgradesGemIcon", pg, {220, 110, 64, 64}, art(ArtId::IconGem));
    shop.GemText = &ui::text(s, "GemText", pg, {296, 100, 320, 84}, "0", 54, kGold, eng::TextAlign::Left);

    struct Row {
        const char* track;
        ArtId icon;
        const char* nameKey;
        float ShopHelper::* price;
        eng::Ref<eng::Text> ShopHelper::* priceText;
        eng::Ref<eng::Button> ShopHelper::* button;
        std::vector<eng::Ref<eng::Image>> ShopHelper::* cells;
        void (ShopHelper::*buy)();
        int cellCount;
    };
    const int lifeCells = static_cast<int>(h.ctx->config.run.lifeMax);
    const Row rows[] = {
        {"Life", ArtId::IconHeart, "Shop.Life", &ShopHelper::PriceLife, &ShopHelper::PriceTextLife,
         &ShopHelper::ButtonLife, &ShopHelper::LifeImgObj, &ShopHelper::BuyLife, lifeCells},
        {"BenzRegen", ArtId::IconFuel, "Shop.BenzRegen", &ShopHelper::PriceBenzRegen, &ShopHelper::PriceTextBenzRegen,
         &ShopHelper::ButtonBenzRegen, &ShopHelper::BenzRegenImgObj, &ShopHelper::BuyBenzRegen, 7},
        {"Magnite", ArtId::IconMagnet, "Shop.Magnite", &ShopHelper::PriceMagnite, &ShopHelper::PriceTextMagnite,
         &ShopHelper::ButtonMagnite, &ShopHelper::MagniteImgObj, &ShopHelper::BuyMagnite, 7},
        {"Score", ArtId::IconMultiplier, "Shop.Score", &ShopHelper::PriceScore, &ShopHelper::PriceTextScore,
         &ShopHelper::ButtonScore, &ShopHelper::ScoreImgObj, &ShopHelper::BuyScore, 7},
        {"Rocket", ArtId::IconRocket, "Shop.Rocket", &ShopHelper::PriceRocket, &ShopHelper::PriceTextRocket,
         &ShopHelper::ButtonRocket, &ShopHelper::RocketImgObj, &ShopHelper::BuyRocket, 7},
    };
    float y = 215;
    for (const Row& r : rows) {
        const std::string t = r.track;
        auto& well = ui::image(s, t + "_Row", pg, {220, y, 1480, 138}, art(ArtId::PanelInset));
        well.sliced = true;
        GameObject& row = well.gameObject();
        ui::image(s, t + "_Icon", row, {24, 19, 100, 100}, art(r.icon));
        label(s, t + "_Name", row, {140, 0, 440, 138}, text(h, r.nameKey), 44, kWhite, eng::TextAlign::Left);
        for (int i = 0; i < r.cellCount; ++i) {
            auto& cell = ui::image(s, t + "ImgObj" + std::to_string(i + 1), row,
                                   {600 + 64.0f * static_cast<float>(i), 27, 54, 84}, art(ArtId::CellEmpty));
            (shop.*r.cells).emplace_back(&cell);
        }
        auto& price = ui::text(s, "PriceText" + t, row, {1122, 0, 150, 138}, "", 46, kGold, eng::TextAlign::Left);
        ui::image(s, t + "_PriceGem", price.gameObject(), {-60, 43, 52, 52}, art(ArtId::IconGem));  // goes with a price
        shop.*r.priceText = &price;
        auto buy = r.buy;
        auto& b = captionButton(s, "Button" + t, row, {1276, 24, 186, 90}, art(ArtId::ButtonWideGold),
                                text(h, "Up.Buy"), [&shop, buy] { (shop.*buy)(); }, 42);
        shop.*r.button = &b;
        y += 152;
    }
    pg.hide();
    mp.UpgradesPanel = &pg;
}

// --- the helmets ---------------------------------------------------------------------------------

void buildSkins(Scene& s, Hub& h, GameObject& pages) {
    MultPanel& mp = *h.multPanel;
    auto& pg = page(s, "ShopPanel", pages, kBigPanel, text(h, "Menu.Skins"), [&mp] { mp.ShopPanelProv(); });
    auto& skins = pg.add<SkinHelper>(*h.ctx);
    skins.PriceHemlet.assign(kHelmetPrices.begin(), kHelmetPrices.end());
    skins.HemletButton_Green_Img = art(ArtId::FrameGreen);
    skins.HemletButton_Blue_Img = art(ArtId::FrameBlue);

    ui::image(s, "SkinsGemIcon", pg, {220, 110, 64, 64}, art(ArtId::IconGem));
    auto& gems = ui::text(s, "SkinsGemText", pg, {296, 100, 320, 84}, "0", 54, kGold, eng::TextAlign::Left);
    auto& gemLook = gems.gameObject().add<GemBalanceText>();
    gemLook.Shown = &gems;

    const std::string unlocked = text(h, "Up.Unlocked");
    const std::string activated = text(h, "Up.Activated");
    constexpr float kCardW = 200, kCardH = 250, kGapX = 20, kGapY = 12;
    constexpr float kButtonW = 176, kButtonH = 72;
    const float selectSize = fittedSize({unlocked, activated}, kButtonW - 16, 30);
    for (int i = 0; i < SkinHelper::kSkins; ++i) {
        const int col = i % 7, rowIndex = i / 7;
        const std::string n = std::to_string(i + 1);
        const Rect card{200 + (kCardW + kGapX) * static_cast<float>(col), 205 + (kCardH + kGapY) * static_cast<float>(rowIndex),
                        kCardW, kCardH};
        auto& frame = ui::image(s, "HemletButton_Img" + n, pg, card, art(ArtId::FrameBlue));
        frame.sliced = true;
        skins.HemletButton_Img.emplace_back(&frame);
        GameObject& c = frame.gameObject();
        ui::image(s, "HemletSprite" + n, c, {35, 16, 130, 130}, content::saucerSprite(i));
        label(s, "HemletNumber" + n, c, {0, 140, kCardW, 34}, "#" + n, 28, kSoft);
        const Rect buttonRect{(kCardW - kButtonW) / 2, kCardH - kButtonH - 10, kButtonW, kButtonH};

        auto& select = ui::button(s, "UnlockHemletButton" + n, c, buttonRect, art(ArtId::ButtonWide), "",
                                  [&skins, i] { skins.UnlHemletSkins(i); });
        auto& selectText = ui::text(s, "UnlockHemletText" + n, select.gameObject(), {0, 0, kButtonW, kButtonH}, unlocked,
                                    selectSize);
        skins.UnlockHemletButton.emplace_back(&select.gameObject());
        skins.UnlockHemletText.emplace_back(&selectText);
        if (i == 0) continue;  // everyone owns the first helmet

        select.gameObject().hide();
        auto op = SkinHelper::buyOperation(i + 1);
        auto& buy = ui::button(s, "HemletButton" + n, c, buttonRect, art(ArtId::ButtonWideGold), "",
                               [&skins, op] { (skins.*op)(); });
        ui::image(s, "HemletPriceGem" + n, buy.gameObject(), {12, 19, 34, 34}, art(ArtId::IconGem));
        auto& price = ui::text(s, "PriceHemletText" + n, buy.gameObject(), {48, 0, kButtonW - 56, kButtonH}, "", 30, kWhite);
        skins.HemletButton.emplace_back(&buy.gameObject());
        skins.PriceHemletText.emplace_back(&price);
    }
    pg.hide();
    mp.ShopPanel = &pg;
}

// --- the achievements ----------------------------------------------------------------------------

void buildAchievements(Scene& s, Hub& h, AchivPanel& achiv, GameObject& pg) {
    MultPanel& mp = *h.multPanel;
    ui::shade(s, "AchivPanel_Shade", pg, kFull, kDim).raycastTarget = true;
    ui::image(s, "AchivPanel_Box", pg, kBigPanel, art(ArtId::Panel)).sliced = true;
    label(s, "AchivPanel_Title", pg, {kBigPanel.x + 120, kBigPanel.y + 24, kBigPanel.w - 240, 96},
          text(h, "Menu.Achievements"), 68, kGold);
    iconButton(s, "AchivCanvasFalse", pg, {kBigPanel.x + kBigPanel.w - 118, kBigPanel.y + 22, 96, 96},
               art(ArtId::IconClose), [&mp] { mp.AchivCanvasFalse(); });

    ui::image(s, "AchivBarBack", pg, {560, 196, 700, 44}, art(ArtId::BarBack)).sliced = true;
    auto& bar = ui::image(s, "AchivBarImg", pg, {566, 202, 688, 32}, art(ArtId::BarFill), kGold);
    bar.fillAmount = 0;
    achiv.AchivBarImg = &bar;
    achiv.Achiv_Progress_Text = &ui::text(s, "Achiv_Progress_Text", pg, {1280, 186, 220, 64}, "0/13", 46, kWhite,
                                          eng::TextAlign::Left);
    achiv.AchivMax = AchivPanel::kGoals;

    // What each goal asks, by goal.
    static constexpr const char* kDescriptions[AchivPanel::kGoals] = {
        "Achiv.Chest10",    "Achiv.Dist100",     "Achiv.Dist300",      "Achiv.Dist500",   "Achiv.Dist10000",
        "Achiv.FirstSkins", "Achiv.FullSkins",   "Achiv.EnemyKill",    "Achiv.Quorb",     "Achiv.Crystal100",
        "Achiv.Crystal1000", "Achiv.Crystal10000", "Achiv.AchivAchiv"};
    constexpr float kRowW = 760, kRowH = 92, kRowStep = 102, kTop = 262;
    const auto& goals = AchivPanel::goals();
    for (int i = 0; i < AchivPanel::kGoals; ++i) {
        const AchivPanel::Goal& g = goals[static_cast<std::size_t>(i)];
        const std::string name(g.name);
        const float x = i < 7 ? 185 : 975;
        const float y = kTop + kRowStep * static_cast<float>(i < 7 ? i : i - 7);
        auto& well = ui::image(s, name + "_Row", pg, {x, y, kRowW, kRowH}, art(ArtId::PanelInset));
        well.sliced = true;
        GameObject& row = well.gameObject();
        ui::image(s, name + "_Icon", row, {14, 14, 64, 64}, art(ArtId::IconTrophy));
        label(s, name + "_Desc", row, {90, 0, 360, kRowH}, text(h, kDescriptions[i]), 30, kWhite, eng::TextAlign::Left);
        ui::image(s, name + "_RewardGem", row, {456, 28, 36, 36}, art(ArtId::IconGem));
        ui::text(s, name + "_Reward", row, {494, 0, 100, kRowH}, "+" + std::to_string(static_cast<int>(g.reward)), 28,
                 kGold, eng::TextAlign::Left);
        auto op = AchivPanel::claimOperation(i);
        auto& b = ui::button(s, name + "_Button", row, {596, 12, 152, 68}, art(ArtId::ButtonWideGold), "",
                             [&achiv, op] { (achiv.*op)(); });
        b.interactable = false;
        achiv.*g.button = &b;
        achiv.*g.text = &ui::text(s, name + "_Text", b.gameObject(), {0, 0, 152, 68}, "", 26);

        auto& done = ui::node(s, name + "_Complete", row, {0, 0, kRowW, kRowH});
        ui::shade(s, name + "_CompleteTint", done, {0, 0, kRowW, kRowH}, {0.3f, 1.0f, 0.5f, 0.16f});
        ui::image(s, name + "_CompleteStar", done, {14, 14, 64, 64}, art(ArtId::IconStar), kGold);
        done.hide();
        achiv.ComletePanel.emplace_back(&done);
        auto& mark = badge(s, name + "_Exclam", row, {kRowW - 34, -12, 46, 46});
        mark.hide();
        achiv.ExclamImgs.emplace_back(&mark);
    }
    mp.AchivPanel = &pg;
}

// --- the lucky chest -----------------------------------------------------------------------------

void buildChest(Scene& s, Hub& h, GameObject& pages, LuckyBoxHelper& chest) {
    MultPanel& mp = *h.multPanel;
    auto& pg = page(s, "BoxPanel", pages, {560, 130, 800, 820}, text(h, "Menu.Chest"), [&mp] { mp.BoxPanelProv(); });
    ui::image(s, "BoxChestIcon", pg, {800, 250, 320, 320}, art(ArtId::IconChest));
    ui::image(s, "BoxGemIcon", pg, {800, 590, 64, 64}, art(ArtId::IconGem));
    chest.GemValueText1 = &ui::text(s, "GemValueText1", pg, {876, 580, 260, 84}, "2000", 60, kGold, eng::TextAlign::Left);
    chest.TimerChestText = &ui::text(s, "TimerChestText", pg, {560, 680, 800, 90}, "", 66, kWhite);
    auto& open = captionButton(s, "ChestButton", pg, {710, 790, 500, 130}, art(ArtId::ButtonWideGold),
                               text(h, "Menu.Open"), [&chest] { chest.AdsChestClick(); }, 64);
    chest.ChestButton = &open.gameObject();
    chest.ChestB = &open;
    pg.hide();
    mp.BoxPanel = &pg;
    chest.BoxPanel = &pg;

    // The reward, over the chest page; closing it closes the chest page too.
    auto& reward = ui::node(s, "NagradaPanel", pages, kFull);
    ui::shade(s, "NagradaShade", reward, kFull, kDim).raycastTarget = true;
    ui::image(s, "NagradaBox", reward, {610, 220, 700, 640}, art(ArtId::Panel)).sliced = true;
    label(s, "NagradaTitle", reward, {660, 250, 600, 96}, text(h, "Menu.Reward"), 64, kGold);
    ui::image(s, "NagradaChestIcon", reward, {810, 350, 300, 260}, art(ArtId::IconChestOpen));
    ui::image(s, "NagradaGemIcon", reward, {790, 630, 80, 80}, art(ArtId::IconGem));
    chest.NagradaChestText = &ui::text(s, "NagradaChestText", reward, {870, 620, 320, 100}, "", 76, kGold,
                                       eng::TextAlign::Left);
    chest.NagradaChestText->oneLine = true;
    captionButton(s, "NagradaPanel_False", reward, {760, 740, 400, 100}, art(ArtId::ButtonWide), text(h, "Menu.Close"),
                  [&chest] { chest.NagradaPanel_False(); }, 50);
    reward.hide();
    chest.NagradaPanel = &reward;
}

// --- settings ------------------------------------------------------------------------------------

// A switch, drawn by the frontend as a track with a knob; an icon beside it may follow it.
eng::Toggle& switchControl(Scene& s, const std::string& name, GameObject& parent, Rect r, bool on,
                           std::function<void(bool)> onChange) {
    auto& o = ui::node(s, name, parent, r);
    auto& t = o.add<eng::Toggle>();
    t.setIsOnWithoutNotify(on);
    t.onValueChanged = std::move(onChange);
    return t;
}

// A button that opens a page of the settings.
struct Link {
    const char* name;
    const char* key;
    void (MenuSetting::*open)();
};

void buildSettings(Scene& s, Hub& h, GameObject& pages) {
    MultPanel& mp = *h.multPanel;
    MenuSetting& set = *h.setting;
    auto& pg = page(s, "SettingPanel", pages, kBigPanel, text(h, "Menu.Settings"), [&mp] { mp.SettingPanelProv(); });

    // Column one: sound, the second playlist, the promo code.
    constexpr float kColA = 230, kColB = 760, kColC = 1290, kColW = 420;
    auto& soundRow = ui::node(s, "SoundRow", pg, {kColA, 230, kColW, 110});
    label(s, "SoundLabel", soundRow, {100, 0, 170, 110}, text(h, "Settings.Sound"), 44, kWhite, eng::TextAlign::Left);
    set.Audiotoggle = &switchControl(s, "Audiotoggle", soundRow, {280, 22, 140, 66}, true, [&set](bool) { set.Mute(); });
    auto& soundIcon = ui::image(s, "SoundIcon", soundRow, {0, 10, 90, 90}, art(ArtId::IconSoundOn));
    auto& soundLook = soundRow.add<SwitchLook>();
    soundLook.Switch = set.Audiotoggle;
    soundLook.Icon = &soundIcon;
    soundLook.IconOn = art(ArtId::IconSoundOn);
    soundLook.IconOff = art(ArtId::IconSoundOff);

    auto& gym = ui::node(s, "GymButton", pg, {kColA, 360, kColW, 110});
    ui::image(s, "GymIcon", gym, {0, 10, 90, 90}, art(ArtId::IconMusic));
    // Its name is longer than the sound's: it takes the row's width, over the switch.
    label(s, "GymLabel", gym, {100, 0, 320, 50}, text(h, "Settings.Playlist"), 40, kWhite, eng::TextAlign::Left);
    set.GymButton = &gym;
    set.GymToggle = &switchControl(s, "GymToggle", gym, {280, 54, 120, 52}, false, [&set](bool) { set.GymBotton(); });

    captionButton(s, "PromoPanelProv", pg, {kColA, 500, kColW, 110}, art(ArtId::ButtonWideGold),
                  text(h, "Settings.Promo"), [&set] { set.PromoPanelProv(); }, 46);

    // The language: the menu is built anew in the one chosen, so every text reads it.
    label(s, "LanguageTitle", pg, {kColA, 630, kColW, 56}, text(h, "Settings.Language"), 40, kCyan);
    const services::GameContext& ctx = *h.ctx;
    int k = 0;
    for (const std::string& code : ctx.localization.languages()) {
        if (k == 4) break;  // room for four
        const bool current = code == ctx.localization.language();
        const Rect r{kColA + 215.0f * static_cast<float>(k % 2), 694 + 82.0f * static_cast<float>(k / 2), 205, 72};
        captionButton(s, "SettingsLanguage_" + code, pg, r, art(current ? ArtId::ButtonWideGold : ArtId::ButtonWide),
                      text(h, "Language." + code), [&ctx, &s, code] {
                          ctx.localization.setLanguage(code);
                          if (GameObject* reload = s.findByName("LanguageLoadingPanel")) reload->show();
                      }, 34);
        ++k;
    }

    // Column two: the social pages and their one-time gems.
    label(s, "SocialTitle", pg, {kColB, 215, kColW, 60}, text(h, "Settings.Social"), 40, kCyan);
    struct Social {
        const char* name;
        const char* key;
        void (MenuSetting::*click)();
        eng::Ref<GameObject> MenuSetting::* marker;
        const char* markerName;
    };
    const Social socials[] = {
        {"InstaClick", "Settings.Instagram", &MenuSetting::InstaClick, &MenuSetting::InstaReward, "InstaReward"},
        {"TwitterClick", "Settings.Twitter", &MenuSetting::TwitterClick, &MenuSetting::TwitterReward, "TwitterReward"},
        {"YouTubeClick", "Settings.YouTube", &MenuSetting::YouTubeClick, &MenuSetting::YouTubeReward, "YouTubeReward"},
    };
    float y = 290;
    for (const Social& so : socials) {
        auto click = so.click;
        auto& b = captionButton(s, so.name, pg, {kColB, y, kColW, 100}, art(ArtId::ButtonWide), text(h, so.key),
                                [&set, click] { (set.*click)(); }, 44);
        auto& marker = ui::node(s, so.markerName, b.gameObject(), {kColW - 130, -16, 150, 56});
        ui::image(s, std::string(so.markerName) + "_Back", marker, {0, 0, 150, 56}, art(ArtId::ButtonWideGold)).sliced = true;
        ui::image(s, std::string(so.markerName) + "_Gem", marker, {12, 10, 36, 36}, art(ArtId::IconGem));
        ui::text(s, std::string(so.markerName) + "_Text", marker, {48, 0, 96, 56},
                 "+" + std::to_string(static_cast<int>(MenuSetting::kSocialReward)), 32, kWhite);
        set.*so.marker = &marker;
        y += 120;
    }
    label(s, "SocialHint", pg, {kColB, 650, kColW, 50}, text(h, "Settings.SocialReward"), 30, kSoft);
    // The same pages once more, as plain links without a reward.
    const Link socialLinks[] = {{"Instagram", "Settings.Instagram", &MenuSetting::Instagram},
                                {"Twitter", "Settings.Twitter", &MenuSetting::Twitter},
                                {"YouTube", "Settings.YouTube", &MenuSetting::YouTube}};
    float linkX = kColB;
    for (const Link& l : socialLinks) {
        auto open = l.open;
        captionButton(s, l.name, pg, {linkX, 715, 133, 80}, art(ArtId::ButtonWide), text(h, l.key),
                      [&set, open] { (set.*open)(); }, 30);
        linkX += 143.5f;
    }

    // Column three: the game services.
    label(s, "AccountTitle", pg, {kColC, 215, kColW, 60}, text(h, "Settings.Account"), 40, kCyan);
    captionButton(s, "GoogleLogin", pg, {kColC, 290, kColW, 90}, art(ArtId::ButtonWide), text(h, "Settings.SignIn"),
                  [&set] { set.GoogleLogin(); }, 42);
    captionButton(s, "GoogleLogout", pg, {kColC, 395, kColW, 90}, art(ArtId::ButtonWide), text(h, "Settings.SignOut"),
                  [&set] { set.GoogleLogout(); }, 42);
    captionButton(s, "LadderUI", pg, {kColC, 500, kColW, 90}, art(ArtId::ButtonWide), text(h, "Menu.Leaderboard"),
                  [&set] { set.LadderUI(); }, 42);
    captionButton(s, "AchievsUI", pg, {kColC, 605, kColW, 90}, art(ArtId::ButtonWide), text(h, "Menu.Achievements"),
                  [&set] { set.AchievsUI(); }, 42);

    // Along the bottom: links, and erasing everything.
    const Link links[] = {{"Google", "Settings.Developer", &MenuSetting::Google},
                          {"Policy", "Settings.Privacy", &MenuSetting::Policy},
                          {"Patreon", "Settings.Patreon", &MenuSetting::Patreon}};
    float x = 230;
    for (const Link& l : links) {
        auto open = l.open;
        captionButton(s, l.name, pg, {x, 870, 340, 96}, art(ArtId::ButtonWide), text(h, l.key),
                      [&set, open] { (set.*open)(); }, 38);
        x += 370;
    }
    auto& erase = captionButton(s, "DeletePanel_Active", pg, {1340, 870, 370, 96}, art(ArtId::ButtonWide),
                                text(h, "Settings.Erase"), [&set] { set.DeletePanel_Active(); }, 38);
    erase.gameObject().get<eng::Image>()->color = kRed;

    // The promo code panel, over the page.
    auto& promo = ui::node(s, "PromoPanel", pg, kFull);
    ui::shade(s, "PromoShade", promo, kFull, kDim).raycastTarget = true;
    ui::image(s, "PromoBox", promo, {560, 280, 800, 480}, art(ArtId::Panel)).sliced = true;
    label(s, "PromoTitle", promo, {640, 310, 640, 90}, text(h, "Settings.Promo"), 60, kGold);
    iconButton(s, "PromoPanel_Close", promo, {1250, 296, 90, 90}, art(ArtId::IconClose), [&set] { set.PromoPanelProv(); });
    auto& well = ui::image(s, "IfProComde", promo, {640, 420, 640, 100}, art(ArtId::PanelInset));
    well.sliced = true;
    well.raycastTarget = true;
    auto& field = well.gameObject().add<eng::InputField>();
    field.maxLength = 24;
    field.onEndEdit = [](const std::string&) {};  // the code is tried by its button, not on leaving the field
    auto& hint = ui::text(s, "IfProComde_Hint", well.gameObject(), {30, 0, 580, 100}, text(h, "Settings.PromoHint"), 44,
                          {0.7f, 0.72f, 0.8f, 0.75f}, eng::TextAlign::Left);
    auto& fieldLook = well.gameObject().add<FieldLook>();
    fieldLook.Field = &field;
    fieldLook.Hint = &hint;
    set.IfProComde = &field;
    captionButton(s, "ProCodeProverka", promo, {760, 570, 400, 120}, art(ArtId::ButtonWideGold),
                  text(h, "Settings.PromoOk"), [&set] { set.ProCodeProverka(); }, 56);
    promo.hide();
    set.PromoPanel = &promo;

    // The code's reward.
    auto& reward = ui::node(s, "NagradaPanel_Promo", pg, kFull);
    ui::shade(s, "PromoRewardShade", reward, kFull, kDim).raycastTarget = true;
    ui::image(s, "PromoRewardBox", reward, {610, 240, 700, 580}, art(ArtId::Panel)).sliced = true;
    label(s, "PromoRewardTitle", reward, {660, 270, 600, 96}, text(h, "Menu.Reward"), 64, kGold);
    set.RewardSprite = art(ArtId::IconGem);
    set.PromoNagradaImage = &ui::image(s, "PromoNagradaImage", reward, {860, 380, 200, 200}, nullptr, {1, 1, 1, 1});
    set.PromoNagradaText = &ui::text(s, "PromoNagradaText", reward, {630, 590, 660, 90}, "", 64, kGold);
    captionButton(s, "NagradaPanelProv", reward, {760, 700, 400, 96}, art(ArtId::ButtonWide), text(h, "Menu.Close"),
                  [&set] { set.NagradaPanelProv(); }, 48);
    reward.hide();
    set.NagradaPanel = &reward;

    // Erasing asks first.
    auto& del = ui::node(s, "DeletePanel", pg, kFull);
    ui::shade(s, "DeleteShade", del, kFull, kDim).raycastTarget = true;
    ui::image(s, "DeleteBox", del, {460, 300, 1000, 460}, art(ArtId::Panel)).sliced = true;
    label(s, "DeleteAsk", del, {520, 360, 880, 150}, text(h, "Settings.EraseAsk"), 42, kWhite);
    auto& yes = captionButton(s, "Clean", del, {560, 580, 380, 120}, art(ArtId::ButtonWide), text(h, "Settings.EraseYes"),
                              [&set] { set.Clean(); }, 52);
    yes.gameObject().get<eng::Image>()->color = kRed;
    captionButton(s, "DeletePanel_Cancel", del, {980, 580, 380, 120}, art(ArtId::ButtonWideGold),
                  text(h, "Settings.EraseNo"), [&set] { set.DeletePanel_Active(); }, 52);
    del.hide();
    set.DeletePanel = &del;

    pg.hide();
    mp.SettingPanel = &pg;
}

// --- other games, more gems, the rate panel -------------------------------------------------------

void buildOtherGames(Scene& s, Hub& h, GameObject& pages) {
    MultPanel& mp = *h.multPanel;
    MenuSetting& set = *h.setting;
    auto& pg = page(s, "OtherGamesPanel", pages, {260, 160, 1400, 760}, text(h, "Menu.OtherGames"),
                    [&mp] { mp.OtherGamesPanelProv(); });
    struct Game {
        const char* name;
        const char* titleKey;
        eng::SpritePtr icon;
        void (MenuSetting::*open)();
    };
    const Game games[] = {{"QuorbLink", "Games.Quorb", art(ArtId::PortalBonus), &MenuSetting::QuorbLink},
                          {"TovikLink", "Games.Tovik", art(ArtId::EnemyJelly), &MenuSetting::TovikLink},
                          {"SnubLink", "Games.Snub", art(ArtId::EnemyEye), &MenuSetting::SnubLink}};
    float x = 330;
    for (const Game& g : games) {
        auto& well = ui::image(s, std::string(g.name) + "_Card", pg, {x, 300, 400, 560}, art(ArtId::PanelInset));
        well.sliced = true;
        ui::image(s, std::string(g.name) + "_Icon", well.gameObject(), {80, 30, 240, 240}, g.icon);
        label(s, std::string(g.name) + "_Title", well.gameObject(), {20, 290, 360, 80}, text(h, g.titleKey), 52, kGold);
        auto open = g.open;
        captionButton(s, g.name, well.gameObject(), {50, 410, 300, 110}, art(ArtId::ButtonWideGold),
                      text(h, "Games.Get"), [&set, open] { (set.*open)(); }, 46);
        x += 440;
    }
    pg.hide();
    mp.OtherGamesPanel = &pg;
}

void buildUpPanel(Scene& s, Hub& h, GameObject& pages) {
    MultPanel& mp = *h.multPanel;
    MenuSetting& set = *h.setting;
    auto& pg = page(s, "UpPanel", pages, {460, 150, 1000, 780}, text(h, "Up.MoreGems"), [&mp] { mp.UpPanelProv(); });
    // Each way to more gems closes this page and opens the one that pays.
    auto openSettings = [&mp] {
        if (mp.SettingPanel && !mp.SettingPanel->activeSelf()) mp.SettingPanelProv();
    };
    struct Way {
        const char* name;
        ArtId icon;
        const char* key;
        std::function<void()> go;
    };
    const Way ways[] = {
        {"UpChest", ArtId::IconChest, "Up.Chest", [&mp] { if (mp.BoxPanel && !mp.BoxPanel->activeSelf()) mp.BoxPanelProv(); }},
        {"UpAchievements", ArtId::IconTrophy, "Up.Achievements", [&mp] { mp.AchivCanvasTrue(); }},
        {"UpPromo", ArtId::IconGem, "Up.Promo",
         [openSettings, &set] {
             openSettings();
             if (set.PromoPanel && !set.PromoPanel->activeSelf()) set.PromoPanelProv();
         }},
        {"UpSocial", ArtId::IconStar, "Up.Social", openSettings},
    };
    float y = 290;
    for (const Way& w : ways) {
        auto go = w.go;
        auto& b = ui::button(s, w.name, pg, {560, y, 800, 130}, art(ArtId::ButtonWide), "", [&mp, go] {
            mp.UpPanelProv();
            go();
        });
        ui::image(s, std::string(w.name) + "_Icon", b.gameObject(), {30, 15, 100, 100}, art(w.icon));
        label(s, std::string(w.name) + "_Text", b.gameObject(), {150, 0, 620, 130}, text(h, w.key), 42, kWhite,
              eng::TextAlign::Left);
        y += 150;
    }
    pg.hide();
    mp.UpPanel = &pg;
}

void buildLikePanel(Scene& s, Hub& h, GameObject& pages) {
    MultPanel& mp = *h.multPanel;
    const services::GameContext& ctx = *h.ctx;
    auto& like = ui::node(s, "LikePanel", pages, kFull);
    ui::shade(s, "LikeShade", like, kFull, kDim).raycastTarget = true;
    ui::image(s, "LikeBox", like, {510, 240, 900, 600}, art(ArtId::Panel)).sliced = true;
    label(s, "LikeTitle", like, {560, 280, 800, 110}, text(h, "Rate.Title"), 76, kGold);
    label(s, "LikeText", like, {560, 420, 800, 140}, text(h, "Rate.Text"), 40, kWhite);
    // Rating also opens the game's store page, where the rating is given.
    captionButton(s, "GoogleLike", like, {560, 640, 380, 140}, art(ArtId::ButtonWideGold), text(h, "Rate.Yes"),
                  [&mp, &ctx] {
                      mp.GoogleLike();
                      ctx.browser.open(ctx.config.urls.storePage);
                  }, 56);
    captionButton(s, "LikePanel_Close", like, {980, 640, 380, 140}, art(ArtId::ButtonWide), text(h, "Rate.Later"),
                  [&mp] { mp.LikePanel_Close(); }, 56);
    like.hide();
    mp.LikePanel = &like;
}

// --- the menu tutorial ---------------------------------------------------------------------------

// An overlay that dims the hub, says what the highlighted button is for, and lays a copy of that
// button on its own raised layer, so only it can be pressed.
GameObject& overlay(Scene& s, Hub& h, const std::string& name, const std::string& buttonLayer, std::string_view textKey,
                    Rect target, eng::Canvas*& layerOut) {
    auto& panel = ui::canvas(s, name, MultPanel::kRestingPanelOrder);
    ui::shade(s, name + "_Shade", panel, kFull, {0.0f, 0.0f, 0.04f, 0.72f}).raycastTarget = true;
    const float boxY = target.y > 700 ? 470 : 440;
    ui::image(s, name + "_Box", panel, {300, boxY, 1320, 160}, art(ArtId::PanelInset)).sliced = true;
    label(s, name + "_Text", panel, {340, boxY, 1240, 160}, text(h, textKey), 48, kWhite);
    auto& layer = ui::node(s, buttonLayer, panel, kFull);
    layerOut = &layer.add<eng::Canvas>();
    layerOut->sortingOrder = MultPanel::kRestingButtonOrder;
    ui::image(s, name + "_Hint", panel, {target.x + target.w - 90, target.y - 70, 120, 120}, art(ArtId::TapHint), kGold);
    panel.hide();
    return panel;
}

void buildTutorial(Scene& s, Hub& h) {
    MultPanel& mp = *h.multPanel;
    eng::Canvas* layer = nullptr;

    auto& p2 = overlay(s, h, "Training_Panel_2", "Training_Button_2", "Tutorial.Menu1", doorRect(kUpgradesDoor), layer);
    mp.Training_Panel_2 = &p2;
    mp.Training_Button_2 = layer;
    door(s, h, layer->gameObject(), "Training_Step_4", kUpgradesDoor, art(ArtId::IconMultiplier), "Menu.Upgrades",
         [&mp] { mp.Training_Step_4(); });

    auto& p3 = overlay(s, h, "Training_Panel_3", "Training_Button_3", "Tutorial.Menu2", doorRect(kSkinsDoor), layer);
    mp.Training_Panel_3 = &p3;
    mp.Training_Button_3 = layer;
    door(s, h, layer->gameObject(), "Training_Step_6", kSkinsDoor, content::saucerSprite(0), "Menu.Skins",
         [&mp] { mp.Training_Step_6(); });

    auto& p4 = overlay(s, h, "Training_Panel_4", "Training_Button_4", "Tutorial.Menu3", doorRect(kChestDoor), layer);
    mp.Training_Panel_4 = &p4;
    mp.Training_Button_4 = layer;
    door(s, h, layer->gameObject(), "Training_Step_8", kChestDoor, art(ArtId::IconChest), "Menu.Chest",
         [&mp] { mp.Training_Step_8(); });

    // The last overlay has no step: its button takes the player off into a run, closing it.
    auto& p5 = overlay(s, h, "Training_Panel_5", "Training_Button_5", "Tutorial.Menu4", kPlayRect, layer);
    mp.Training_Panel_5 = &p5;
    mp.Training_Button_5 = layer;
    captionButton(s, "Training_Play", layer->gameObject(), kPlayRect, art(ArtId::ButtonWideGold), text(h, "Menu.Play"),
                  [&mp] {
                      if (mp.Training_Panel_5) mp.Training_Panel_5->hide();
                      mp.LoadingGamePanelProv();
                  }, 76);
}

// --- loading, and the services' own screens -------------------------------------------------------

void buildLoading(Scene& s, Hub& h) {
    auto& canvas = ui::canvas(s, "LoadingCanvas", 10);
    h.multPanel->LoadingGamePanel = &buildLoadingPanel(s, canvas, "LoadingGamePanel", "", text(h, "Loading"), kRunScene).panel;
    // A language chosen on the settings page: the hub loads again, every text in the new language.
    buildLoadingPanel(s, canvas, "LanguageLoadingPanel", "Language_", text(h, "Loading"), kMenuScene);
}

}  // namespace

void buildMenuScene(Scene& s, const services::GameContext& ctx) {
    const auto& cfg = ctx.config;

    // --- what lives here, or arrives from the scene before ---
    auto& invObj = s.create("InvHelper");
    invObj.setTag("InvHelper");
    invObj.add<InvHelper>(ctx, InvHelper::Layout{cfg.run.gem, cfg.run.life, cfg.run.lifeMax});
    s.create("AchivHelper").add<AchivHelper>(ctx.prefs);
    s.create("FirebaseAnalyticsScript").add<FirebaseAnalyticsScript>(ctx.analytics);

    auto& musicObj = s.create("MusicHelper");
    auto& music = musicObj.add<MusicHelper>(ctx.prefs);
    auto& musicSource = s.create("MusicAudioSource", &musicObj).add<eng::AudioSource>();
    music.MusicAudioSource = &musicSource;
    music.musicClips = content::musicRegular();
    music.TopMusic = content::musicTop();
    music.musicBonus = content::musicBonus();

    auto& mp = s.create("MultPanel").add<MultPanel>(ctx.prefs);
    auto& setting = s.create("MenuSetting").add<MenuSetting>(ctx);
    auto& chest = s.create("LuckyBoxHelper").add<LuckyBoxHelper>(ctx);
    Hub h{&mp, &setting, &ctx};

    // The pages lie over the hub; the achievements page, made after them at the same order, over
    // them. It keeps its object active and switches only its layer, so its goals are tested even
    // while it is not drawn.
    auto& pages = ui::canvas(s, "Pages", 1);
    auto& achivPage = ui::canvas(s, "AchivPanel", 1);
    auto& achiv = achivPage.add<AchivPanel>(ctx);

    buildHub(s, h, achiv, chest);
    buildUpgrades(s, h, pages);
    buildSkins(s, h, pages);
    buildChest(s, h, pages, chest);
    buildSettings(s, h, pages);
    buildOtherGames(s, h, pages);
    buildUpPanel(s, h, pages);
    buildLikePanel(s, h, pages);
    buildAchievements(s, h, achiv, achivPage);
    achivPage.get<eng::Canvas>()->setEnabled(false);
    buildTutorial(s, h);
    servicesScreen(s, ctx.gameServices);
    buildLoading(s, h);
}

}  // namespace scenes
