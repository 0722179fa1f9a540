/*
 * Builds the whole menu scene in one pass: the hub, the pages that open over it, the menu tutorial
 * and the loading panels. buildMenuScene first creates the controllers and helpers, then hands
 * them to one builder per page. Each builder wires both ways: its buttons call methods of a
 * controller, and the widgets the controller must change later are stored in that controller's
 * fields. After the build nothing here runs except the small handlers bound to buttons and
 * switches. The controllers must therefore exist before any builder runs, and a page's widgets
 * must be stored before its controller uses them.
 */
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

// The canvases, shades and full-screen panels share this rect, so children placed on them use
// plain screen coordinates.
constexpr Rect kFull{0, 0, eng::kUiWidth, eng::kUiHeight};
// Spans x 160 to 1760 and y 80 to 1000. Most of what lies on it is placed by absolute numbers
// rather than from this rect, so moving or shrinking the panel means moving the contents of the
// upgrades, skins, achievements and settings pages as well.
constexpr Rect kBigPanel{160, 80, 1600, 920};

// The five doors along the bottom of the hub, left to right.
constexpr float kDoorY = 860;
// The badges on the achievements and chest doors are placed from this width too, so they stay on
// the corner if it changes.
constexpr float kDoorW = 300;
constexpr float kDoorH = 180;
// Door width plus a gap of 40.
constexpr float kDoorStep = 340;
constexpr float kDoorX0 = 130;
// Door k starts at 130 + 340 * k: door 3 runs from x 1150 to 1450, and the last, door 4, from 1490
// to 1790. The tutorial asks for the same rects, which keeps its copies exactly over the real
// doors.
Rect doorRect(int k) { return {kDoorX0 + kDoorStep * static_cast<float>(k), kDoorY, kDoorW, kDoorH}; }
// Used by the hub's play button and by its copy in the last tutorial overlay, so the two cannot
// drift apart.
constexpr Rect kPlayRect{660, 660, 600, 150};

// The values are positions, counted from 0 at the left, and go straight into doorRect. Reordering
// the names moves the doors on the hub and the tutorial's highlights together.
enum Door { kUpgradesDoor, kSkinsDoor, kAchievementsDoor, kChestDoor, kOtherGamesDoor };

// What every page's builder needs: the hub's controller, the settings and the game's context.
struct Menu {
    // None of the pointers may be null, since the builders dereference them unchecked. The struct
    // itself is a local of buildMenuScene, gone once the scene is built, so button handlers must
    // capture the objects it points to and never the Menu.
    MultPanel* multPanel;
    MenuSetting* setting;
    const services::GameContext* ctx;
};

// The text is looked up once, while the scene is built, and stored in the widget. Nothing here
// refreshes it later, which is why a change of language has to load the menu scene again.
std::string text(const Menu& menu, std::string_view key) { return menu.ctx->localization.text(key); }

// A door: an icon over its caption; `badge` gets a red mark in its corner when asked for.
eng::Button& door(Scene& s, const Menu& menu, GameObject& parent, const std::string& name, int k, eng::SpritePtr icon,
                  std::string_view captionKey, std::function<void()> onClick) {
    // Only the size of r matters below: the icon and the caption are children of the button and
    // are placed from its own corner, not the screen's.
    const Rect r = doorRect(k);
    // The button's own caption stays empty because the text has to sit under the icon. It becomes
    // a separate label, 280 wide inside the 300 wide door, shrunk to fit where a language needs
    // it.
    auto& b = ui::button(s, name, parent, r, art(ArtId::ButtonWide), "", std::move(onClick));
    ui::image(s, name + "_Icon", b.gameObject(), {95, 14, 110, 110}, std::move(icon));
    label(s, name + "_Text", b.gameObject(), {10, 118, r.w - 20, 52}, text(menu, captionKey), 34);
    return b;
}

GameObject& badge(Scene& s, const std::string& name, GameObject& parent, Rect r) {
    // Returns the object rather than the image, because the controllers that keep a badge hold it
    // as a whole object to show or hide. It comes back shown, so a caller that wants it hidden at
    // first must hide it.
    return ui::image(s, name, parent, r, art(ArtId::IconAttention)).gameObject();
}

// --- the hub itself ------------------------------------------------------------------------------

void buildHub(Scene& s, Menu& menu, AchivPanel& achiv, LuckyBoxHelper& chest) {
    // The handlers below capture this reference, which binds to the controller itself and not to
    // the local Menu, so they stay valid for as long as the controller lives.
    MultPanel& multPanel = *menu.multPanel;
    // Order 0 puts the hub at the bottom: the pages are drawn at order 1 and the loading panels at
    // 10.
    auto& hub = ui::canvas(s, "Menu", 0);
    ui::image(s, "HubBackground", hub, kFull, art(ArtId::Background2));
    ui::shade(s, "HubVeil", hub, kFull, {0.02f, 0.03f, 0.10f, 0.35f});

    // Gem balance, top left, with the way to more gems beside it.
    auto& gemBox = ui::image(s, "GemBox", hub, {36, 28, 440, 110}, art(ArtId::PanelInset));
    gemBox.sliced = true;
    ui::image(s, "GemIcon", hub, {56, 42, 82, 82}, art(ArtId::IconGem));
    // MultPanel keeps this text to write the balance into, so the "0" is only what stands there
    // until it does.
    multPanel.crystalText = &ui::text(s, "crystalText", hub, {150, 34, 230, 96}, "0", 62, kGold, eng::TextAlign::Left);
    auto& more = captionButton(s, "UpPanelProv", hub, {384, 40, 84, 84}, art(ArtId::ButtonRound), "+",
                               [&multPanel] { multPanel.UpPanelProv(); }, 64);
    // Slicing keeps a sprite's corners at their size and stretches the middle, which suits wide
    // buttons but would distort this round one. It is drawn whole instead, in a square of 84 by
    // 84.
    more.gameObject().get<eng::Image>()->sliced = false;

    iconButton(s, "SettingPanelProv", hub, {1790, 28, 104, 104}, art(ArtId::IconSettings),
               [&multPanel] { multPanel.SettingPanelProv(); });

    ui::image(s, "HubLogo", hub, {620, 70, 680, 340}, art(ArtId::Logo));

    // Across the top, while progress cannot be saved: the player should know before buying more.
    auto& warning = ui::image(s, "SavingWarning", hub, {500, 40, 1260, 80}, art(ArtId::PanelInset));
    warning.sliced = true;
    label(s, "SavingWarning_Text", warning.gameObject(), {24, 0, 1212, 80}, text(menu, "Menu.NotSaving"), 34, kRed);
    // The watcher sits on the hub and not on the warning it controls: the warning starts hidden,
    // and a component on a hidden object would not get to run and show it.
    hub.add<SavingWarning>(menu.ctx->prefs).Warning = &warning.gameObject();
    warning.gameObject().hide();
    auto& craft = ui::image(s, "CraftPreview", hub, {850, 420, 220, 220}, content::saucerSprite(0));
    auto& preview = craft.gameObject().add<CraftPreview>();
    preview.Shown = &craft;
    // Takes the rect the image was just built with, so moving or resizing the image above needs no
    // second change here.
    preview.Rest = craft.gameObject().rect();

    captionButton(s, "LoadingGamePanelProv", hub, kPlayRect, art(ArtId::ButtonWideGold), text(menu, "Menu.Play"),
                  [&multPanel] { multPanel.LoadingGamePanelProv(); }, 76);

    // UpgradesPanelProv is bound both here and to the page's close button: one method opens the
    // page when it is closed and closes it when it is open. The skins, chest, settings, other
    // games and more gems pages work the same way. The achievements have a separate method for
    // each direction.
    door(s, menu, hub, "UpgradesPanelProv", kUpgradesDoor, art(ArtId::IconMultiplier), "Menu.Upgrades",
         [&multPanel] { multPanel.UpgradesPanelProv(); });
    door(s, menu, hub, "ShopPanelProv", kSkinsDoor, content::saucerSprite(0), "Menu.Skins",
         [&multPanel] { multPanel.ShopPanelProv(); });
    // The achievements and chest doors are kept in variables because their badges are hung on them
    // further down.
    auto& achivDoor = door(s, menu, hub, "AchivCanvasTrue", kAchievementsDoor, art(ArtId::IconTrophy),
                           "Menu.Achievements", [&multPanel] { multPanel.AchivCanvasTrue(); });
    auto& chestDoor = door(s, menu, hub, "BoxPanelProv", kChestDoor, art(ArtId::IconChest), "Menu.Chest",
                           [&multPanel] { multPanel.BoxPanelProv(); });
    door(s, menu, hub, "OtherGamesPanelProv", kOtherGamesDoor, art(ArtId::IconStar), "Menu.OtherGames",
         [&multPanel] { multPanel.OtherGamesPanelProv(); });

    // Placed from the door's own corner: x runs from 244 to 314 on a door 300 wide, and y starts
    // at -18, so the mark sticks out over the top right corner. As a child of the door it moves
    // and hides with it.
    auto& exclam = badge(s, "ExclamImg", achivDoor.gameObject(), {kDoorW - 56, -18, 70, 70});
    exclam.hide();
    achiv.ExclamImg = &exclam;
    auto& ex = badge(s, "ExPanel", chestDoor.gameObject(), {kDoorW - 56, -18, 70, 70});
    chest.ExPanel = &ex;

    // The rate panel is offered as the hub comes up.
    hub.add<eng::ShowHook>().onShown = [&multPanel] { multPanel.LikeProver(); };
    // The hub's start counts this start, which the hook's offer of the rate panel reads.
    s.startBefore<MultPanel, eng::ShowHook>();
}

// --- the upgrade shop ----------------------------------------------------------------------------

void buildUpgrades(Scene& s, Menu& menu, GameObject& pages) {
    MultPanel& multPanel = *menu.multPanel;
    auto& shopPage = page(s, "UpgradesPanel", pages, kBigPanel, text(menu, "Menu.Upgrades"),
                          [&multPanel] { multPanel.UpgradesPanelProv(); });
    // The shop's logic is a component of the page it serves, so it goes inactive with the page
    // when that is hidden. The buy buttons are children of the same page, so the reference their
    // handlers capture lasts as long as they do.
    auto& shop = shopPage.add<ShopHelper>(menu.ctx->prefs, menu.ctx->localization);
    shop.Img_Full = art(ArtId::CellFull);
    shop.Img_Empty = art(ArtId::CellEmpty);
    // Only the life track gets its starting price from here; the other tracks' prices are left as
    // ShopHelper sets them.
    shop.PriceLife = kFirstLifePrice;

    ui::image(s, "UpgradesGemIcon", shopPage, {220, 110, 64, 64}, art(ArtId::IconGem));
    shop.GemText = &ui::text(s, "GemText", shopPage, {296, 100, 320, 84}, "0", 54, kGold, eng::TextAlign::Left);

    // One row of the shop as data. The pointers to members say which of ShopHelper's fields and
    // methods belong to a track, so a single loop can build every row and fill the right fields. A
    // new track needs its fields in ShopHelper and one more line in the table.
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
    // The life track takes its length from the run's configuration, while the others are fixed at
    // seven cells. A row has room for seven: the seventh ends at x 1038, and the gem before the
    // price starts at 1062.
    const int lifeCells = static_cast<int>(menu.ctx->config.run.lifeMax);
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
    // Rows are 138 high and advance by 152, which leaves 14 between them. The five start at 215,
    // 367, 519, 671 and 823, and the last ends at 961, inside the panel's lower edge at 1000.
    float y = 215;
    for (const Row& r : rows) {
        // The track's name goes into the name of each object in the row, which keeps the names of
        // the five rows distinct.
        const std::string t = r.track;
        auto& well = ui::image(s, t + "_Row", shopPage, {220, y, 1480, 138}, art(ArtId::PanelInset));
        well.sliced = true;
        GameObject& row = well.gameObject();
        ui::image(s, t + "_Icon", row, {24, 19, 100, 100}, art(r.icon));
        label(s, t + "_Name", row, {140, 0, 440, 138}, text(menu, r.nameKey), 44, kWhite, eng::TextAlign::Left);
        // Cells are added from left to right, so position i in the shop's list is the cell for
        // level i + 1. Each one starts empty; ShopHelper was given both sprites above to redraw
        // them.
        for (int i = 0; i < r.cellCount; ++i) {
            auto& cell = ui::image(s, t + "ImgObj" + std::to_string(i + 1), row,
                                   {600 + 64.0f * static_cast<float>(i), 27, 54, 84}, art(ArtId::CellEmpty));
            (shop.*r.cells).emplace_back(&cell);
        }
        auto& price = ui::text(s, "PriceText" + t, row, {1122, 0, 150, 138}, "", 46, kGold, eng::TextAlign::Left);
        // As a child of the price text the gem disappears along with it. Its x of -60 puts it to
        // the left of the number, from 1062 to 1114 in the row.
        ui::image(s, t + "_PriceGem", price.gameObject(), {-60, 43, 52, 52}, art(ArtId::IconGem));  // goes with a price
        shop.*r.priceText = &price;
        // The method pointer is copied out so that the handler owns it. Capturing r by reference
        // would leave the button pointing into the rows table, which is gone when this function
        // returns.
        auto buy = r.buy;
        auto& b = captionButton(s, "Button" + t, row, {1276, 24, 186, 90}, art(ArtId::ButtonWideGold),
                                text(menu, "Up.Buy"), [&shop, buy] { (shop.*buy)(); }, 42);
        shop.*r.button = &b;
        y += 152;
    }
    // The page is hidden only after it is complete, and then handed to MultPanel, which shows it
    // when its door is pressed. The other page builders end the same way, apart from the
    // achievements.
    shopPage.hide();
    multPanel.UpgradesPanel = &shopPage;
}

// --- the helmets ---------------------------------------------------------------------------------

void buildSkins(Scene& s, Menu& menu, GameObject& pages) {
    MultPanel& multPanel = *menu.multPanel;
    auto& skinsPage =
        page(s, "ShopPanel", pages, kBigPanel, text(menu, "Menu.Skins"), [&multPanel] { multPanel.ShopPanelProv(); });
    // Takes the whole game context, unlike the upgrade shop, which is given only the preferences
    // and the texts.
    auto& skins = skinsPage.add<SkinHelper>(*menu.ctx);
    // A copy in SkinHelper's own list, so changing an entry there leaves the constant table alone.
    skins.PriceHemlet.assign(kHelmetPrices.begin(), kHelmetPrices.end());
    skins.HemletButton_Green_Img = art(ArtId::FrameGreen);
    skins.HemletButton_Blue_Img = art(ArtId::FrameBlue);

    ui::image(s, "SkinsGemIcon", skinsPage, {220, 110, 64, 64}, art(ArtId::IconGem));
    auto& gems = ui::text(s, "SkinsGemText", skinsPage, {296, 100, 320, 84}, "0", 54, kGold, eng::TextAlign::Left);
    // The gem count on this page is handled by a component on the text itself and not by
    // SkinHelper, so no reference to the text is stored there.
    auto& gemLook = gems.gameObject().add<GemBalanceText>();
    gemLook.Shown = &gems;

    const std::string unlocked = text(menu, "Up.Unlocked");
    const std::string activated = text(menu, "Up.Activated");
    constexpr float kCardW = 200, kCardH = 250, kGapX = 20, kGapY = 12;
    constexpr float kButtonW = 184, kButtonH = 72;
    // A select button's text changes between these two words. Both are measured together, at most
    // at size 30 in a width of 168, so the letters keep one size when the word changes and every
    // card matches.
    const float selectSize = fittedSize({unlocked, activated}, kButtonW - 16, 30);
    for (int i = 0; i < SkinHelper::kSkins; ++i) {
        // Seven cards to a row. Card i = 8 falls in column 1 of row 1, at x 200 + 220 = 420 and y
        // 205 + 262 = 467. Three rows fit: the third ends at y 979, above the panel's edge at
        // 1000.
        const int col = i % 7, rowIndex = i / 7;
        // Object names and the number on the card count from 1, while the lists in SkinHelper
        // count from 0.
        const std::string n = std::to_string(i + 1);
        const Rect card{200 + (kCardW + kGapX) * static_cast<float>(col),
                        205 + (kCardH + kGapY) * static_cast<float>(rowIndex), kCardW, kCardH};
        auto& frame = ui::image(s, "HemletButton_Img" + n, skinsPage, card, art(ArtId::FrameBlue));
        frame.sliced = true;
        skins.HemletButton_Img.emplace_back(&frame);
        GameObject& c = frame.gameObject();
        ui::image(s, "HemletSprite" + n, c, {35, 16, 130, 130}, content::saucerSprite(i));
        label(s, "HemletNumber" + n, c, {0, 140, kCardW, 34}, "#" + n, 28, kSoft);
        // Eight from either side and ten above the card's lower edge. The select and buy buttons
        // share this rect, since a card is meant to show one or the other in that place.
        const Rect buttonRect{(kCardW - kButtonW) / 2, kCardH - kButtonH - 10, kButtonW, kButtonH};

        // Passes the index counted from 0, and i is captured by value because the loop variable is
        // gone by the time of a press.
        auto& select = ui::button(s, "UnlockHemletButton" + n, c, buttonRect, art(ArtId::ButtonWide), "",
                                  [&skins, i] { skins.UnlHemletSkins(i); });
        auto& selectText =
            ui::text(s, "UnlockHemletText" + n, select.gameObject(), {0, 0, kButtonW, kButtonH}, unlocked, selectSize);
        // Filled for every helmet, so position i is helmet i. HemletButton and PriceHemletText
        // below skip the first helmet, so there helmet i is at position i - 1: helmet 1 is entry
        // 0. Code that walks the lists together has to allow for that shift.
        skins.UnlockHemletButton.emplace_back(&select.gameObject());
        skins.UnlockHemletText.emplace_back(&selectText);
        // The loop leaves here before the select button is hidden, so the first card keeps it on
        // show and gets no buy button or price.
        if (i == 0) continue;  // everyone owns the first helmet

        // The other cards start out as not bought, with only the buy button showing, until
        // SkinHelper changes them.
        select.gameObject().hide();
        // buyOperation numbers helmets from 1: for i = 1 it is asked for number 2. It returns a
        // pointer to a member function, which the handler copies and calls on the skins component.
        auto op = SkinHelper::buyOperation(i + 1);
        auto& buy = ui::button(s, "HemletButton" + n, c, buttonRect, art(ArtId::ButtonWideGold), "",
                               [&skins, op] { (skins.*op)(); });
        ui::image(s, "HemletPriceGem" + n, buy.gameObject(), {12, 19, 34, 34}, art(ArtId::IconGem));
        // Starts at x 48 to clear the gem, which ends at 46, and is 128 wide, so it ends 8 short
        // of the button's right edge.
        auto& price =
            ui::text(s, "PriceHemletText" + n, buy.gameObject(), {48, 0, kButtonW - 56, kButtonH}, "", 30, kWhite);
        skins.HemletButton.emplace_back(&buy.gameObject());
        skins.PriceHemletText.emplace_back(&price);
    }
    skinsPage.hide();
    multPanel.ShopPanel = &skinsPage;
}

// --- the achievements ----------------------------------------------------------------------------

void buildAchievements(Scene& s, Menu& menu, AchivPanel& achiv, GameObject& achivPage) {
    MultPanel& multPanel = *menu.multPanel;
    // The shade takes the pointer over the whole screen, so a press beside the panel does not
    // reach the hub underneath.
    ui::shade(s, "AchivPanel_Shade", achivPage, kFull, kDim).raycastTarget = true;
    // The frame is put together by hand here instead of by page(), because this page is a canvas
    // of its own, switched by its layer, and not an object under the shared pages that gets
    // hidden.
    ui::image(s, "AchivPanel_Box", achivPage, kBigPanel, art(ArtId::Panel)).sliced = true;
    label(s, "AchivPanel_Title", achivPage, {kBigPanel.x + 120, kBigPanel.y + 24, kBigPanel.w - 240, 96},
          text(menu, "Menu.Achievements"), 68, kGold);
    // Aligned to the panel's right edge: x runs from 1642 to 1738, leaving 22. closesOnBack also
    // lets the way back press it.
    closesOnBack(iconButton(s, "AchivCanvasFalse", achivPage,
                            {kBigPanel.x + kBigPanel.w - 118, kBigPanel.y + 22, 96, 96}, art(ArtId::IconClose),
                            [&multPanel] { multPanel.AchivCanvasFalse(); }));

    ui::image(s, "AchivBarBack", achivPage, {560, 196, 700, 44}, art(ArtId::BarBack)).sliced = true;
    auto& bar = ui::image(s, "AchivBarImg", achivPage, {566, 202, 688, 32}, art(ArtId::BarFill), kGold);
    // The bar is empty until AchivPanel sets it from the goals reached.
    bar.fillAmount = 0;
    achiv.AchivBarImg = &bar;
    achiv.Achiv_Progress_Text = &ui::text(s, "Achiv_Progress_Text", achivPage, {1280, 186, 220, 64}, "0/13", 46, kWhite,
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
        // The first seven goals fill the left column and the rest the right one. Goal 6 is the
        // last on the left, at y 262 + 612 = 874, and goal 7 starts the right column again at 262.
        // The columns are 760 wide, which leaves 30 between 945 and 975.
        const float x = i < 7 ? 185 : 975;
        const float y = kTop + kRowStep * static_cast<float>(i < 7 ? i : i - 7);
        auto& well = ui::image(s, name + "_Row", achivPage, {x, y, kRowW, kRowH}, art(ArtId::PanelInset));
        well.sliced = true;
        GameObject& row = well.gameObject();
        ui::image(s, name + "_Icon", row, {14, 14, 64, 64}, art(ArtId::IconTrophy));
        label(s, name + "_Desc", row, {90, 0, 300, kRowH}, text(menu, kDescriptions[i]), 30, kWhite,
              eng::TextAlign::Left);
        ui::image(s, name + "_RewardGem", row, {396, 28, 36, 36}, art(ArtId::IconGem));
        ui::text(s, name + "_Reward", row, {434, 0, 92, kRowH}, "+" + std::to_string(static_cast<int>(g.reward)), 28,
                 kGold, eng::TextAlign::Left);
        // The button says in turn how far the player has come ("9999/10000" at the most), that
        // the reward can be taken, and that it was: wide enough for each in every language.
        constexpr float kButtonW = 216;
        // Each goal has its own claiming method. The pointer to it is copied into the handler, so
        // the button does not depend on this loop's variables.
        auto op = AchivPanel::claimOperation(i);
        auto& b = ui::button(s, name + "_Button", row, {kRowW - 12 - kButtonW, 12, kButtonW, 68},
                             art(ArtId::ButtonWideGold), "", [&achiv, op] { (achiv.*op)(); });
        // Nothing can be claimed until AchivPanel enables the button.
        b.interactable = false;
        // g names the fields of AchivPanel that belong to this goal, so the button and its text
        // land in the right ones without a switch over goals.
        achiv.*g.button = &b;
        achiv.*g.text = &ui::text(s, name + "_Text", b.gameObject(), {0, 0, kButtonW, 68}, "", 26);

        // The look of a claimed goal, gathered under one node so a single show or hide switches
        // it: a green tint over the row and a gold star in the place of the trophy.
        auto& done = ui::node(s, name + "_Complete", row, {0, 0, kRowW, kRowH});
        ui::shade(s, name + "_CompleteTint", done, {0, 0, kRowW, kRowH}, {0.3f, 1.0f, 0.5f, 0.16f});
        ui::image(s, name + "_CompleteStar", done, {14, 14, 64, 64}, art(ArtId::IconStar), kGold);
        done.hide();
        // Added once per goal, as is the mark below, so position i in both lists belongs to goal
        // i. Skipping a goal in this loop would shift all those after it.
        achiv.ComletePanel.emplace_back(&done);
        auto& mark = badge(s, name + "_Exclam", row, {kRowW - 34, -12, 46, 46});
        mark.hide();
        achiv.ExclamImgs.emplace_back(&mark);
    }
    // The page is handed over without being hidden, unlike the others; buildMenuScene switches its
    // layer off afterwards.
    multPanel.AchivPanel = &achivPage;
}

// --- the lucky chest -----------------------------------------------------------------------------

void buildChest(Scene& s, Menu& menu, GameObject& pages, LuckyBoxHelper& chest) {
    MultPanel& multPanel = *menu.multPanel;
    // Only the panel takes this rect. The page's children are placed in screen coordinates: the
    // chest icon at x 800, 320 wide, is centred on 960, as is the panel, 800 wide from 560.
    auto& chestPage = page(s, "BoxPanel", pages, {560, 130, 800, 820}, text(menu, "Menu.Chest"),
                           [&multPanel] { multPanel.BoxPanelProv(); });
    ui::image(s, "BoxChestIcon", chestPage, {800, 250, 320, 320}, art(ArtId::IconChest));
    ui::image(s, "BoxGemIcon", chestPage, {800, 590, 64, 64}, art(ArtId::IconGem));
    chest.GemValueText1 =
        &ui::text(s, "GemValueText1", chestPage, {876, 580, 260, 84}, "2000", 60, kGold, eng::TextAlign::Left);
    chest.TimerChestText = &ui::text(s, "TimerChestText", chestPage, {560, 680, 800, 90}, "", 66, kWhite);
    auto& open = captionButton(s, "ChestButton", chestPage, {710, 790, 500, 130}, art(ArtId::ButtonWideGold),
                               text(menu, "Menu.OpenChest"), [&chest] { chest.AdsChestClick(); }, 64);
    // LuckyBoxHelper gets two handles to the same control: the object, which can be shown or
    // hidden, and the button component, which can be enabled or disabled.
    chest.ChestButton = &open.gameObject();
    chest.ChestB = &open;
    chestPage.hide();
    multPanel.BoxPanel = &chestPage;
    // Both controllers keep the page: MultPanel to open and close it from the hub, and
    // LuckyBoxHelper because closing the reward must close it too.
    chest.BoxPanel = &chestPage;

    // The reward, over the chest page; closing it closes the chest page too.
    auto& reward = ui::node(s, "NagradaPanel", pages, kFull);
    ui::shade(s, "NagradaShade", reward, kFull, kDim).raycastTarget = true;
    ui::image(s, "NagradaBox", reward, {610, 220, 700, 640}, art(ArtId::Panel)).sliced = true;
    label(s, "NagradaTitle", reward, {660, 250, 600, 96}, text(menu, "Menu.Reward"), 64, kGold);
    ui::image(s, "NagradaChestIcon", reward, {810, 350, 300, 260}, art(ArtId::IconChestOpen));
    ui::image(s, "NagradaGemIcon", reward, {790, 630, 80, 80}, art(ArtId::IconGem));
    chest.NagradaChestText = &ui::text(s, "NagradaChestText", reward, {870, 620, 320, 100}, "", 76, kGold,
                                       eng::TextAlign::Left);
    chest.NagradaChestText->oneLine = true;
    // While the reward is up its button lies on top, so the way back presses this one and not the
    // chest page's close button below it.
    closesOnBack(captionButton(
        s, "NagradaPanel_False", reward, {760, 740, 400, 100}, art(ArtId::ButtonWide), text(menu, "Menu.Close"),
        [&chest] { chest.NagradaPanel_False(); }, 50));
    reward.hide();
    chest.NagradaPanel = &reward;
}

// --- settings ------------------------------------------------------------------------------------

// A switch, drawn by the frontend as a track with a knob; an icon beside it may follow it.
eng::Toggle& switchControl(Scene& s, const std::string& name, GameObject& parent, Rect r, bool on,
                           std::function<void(bool)> onChange) {
    auto& o = ui::node(s, name, parent, r);
    auto& t = o.add<eng::Toggle>();
    // Setting the state without notifying means that building the switch never counts as the
    // player flipping it. Otherwise building the menu could already mute the sound.
    t.setIsOnWithoutNotify(on);
    t.onValueChanged = std::move(onChange);
    return t;
}

// A button that opens a page of the settings.
struct Link {
    // The text behind key is looked up when the button is built, and name becomes the button's
    // object name.
    const char* name;
    const char* key;
    void (MenuSetting::*open)();
};

// The settings page lays its controls out in three columns, with links along the bottom.
constexpr float kColA = 230, kColB = 760, kColC = 1290, kColW = 420;

// Column one: sound, the second playlist, the promo code, the language.
void buildSoundAndLanguage(Scene& s, Menu& menu, GameObject& settingsPage) {
    MenuSetting& settings = *menu.setting;
    auto& soundRow = ui::node(s, "SoundRow", settingsPage, {kColA, 230, kColW, 110});
    label(s, "SoundLabel", soundRow, {100, 0, 170, 110}, text(menu, "Settings.Sound"), 44, kWhite,
          eng::TextAlign::Left);
    // The handler ignores the new value and just tells MenuSetting that the switch was flipped.
    // The true passed here is only the state it is first drawn in.
    settings.Audiotoggle =
        &switchControl(s, "Audiotoggle", soundRow, {280, 22, 140, 66}, true, [&settings](bool) { settings.Mute(); });
    auto& soundIcon = ui::image(s, "SoundIcon", soundRow, {0, 10, 90, 90}, art(ArtId::IconSoundOn));
    auto& soundLook = soundRow.add<SwitchLook>();
    // Reads the reference stored a few lines up, so the switch has to be made before this.
    soundLook.Switch = settings.Audiotoggle;
    soundLook.Icon = &soundIcon;
    soundLook.IconOn = art(ArtId::IconSoundOn);
    soundLook.IconOff = art(ArtId::IconSoundOff);

    auto& gym = ui::node(s, "GymButton", settingsPage, {kColA, 360, kColW, 110});
    ui::image(s, "GymIcon", gym, {0, 10, 90, 90}, art(ArtId::IconMusic));
    // Its name is longer than the sound's: it takes the row's width, over the switch.
    label(s, "GymLabel", gym, {100, 0, 320, 50}, text(menu, "Settings.Playlist"), 40, kWhite, eng::TextAlign::Left);
    // GymButton is the whole row, icon and name included, so MenuSetting can show or hide all of
    // it at once. GymToggle is just the switch inside.
    settings.GymButton = &gym;
    settings.GymToggle =
        &switchControl(s, "GymToggle", gym, {280, 54, 120, 52}, false, [&settings](bool) { settings.GymBotton(); });

    auto& promo = captionButton(s, "PromoPanelProv", settingsPage, {kColA, 500, kColW, 110},
                                art(ArtId::ButtonWideGold), text(menu, "Settings.Promo"),
                                [&settings] { settings.PromoPanelProv(); }, 46);

    // The language: the menu is built anew in the one chosen, so every text reads it.
    auto& languageTitle =
        label(s, "LanguageTitle", settingsPage, {kColA, 630, kColW, 56}, text(menu, "Settings.Language"), 40, kCyan);
    // Exactly holds two by two buttons: 215 + 205 = 420 across and 82 + 72 = 154 down.
    auto& languages = ui::node(s, "SettingsLanguages", settingsPage, {kColA, 694, kColW, 154});
    const services::GameContext& ctx = *menu.ctx;
    int k = 0;
    for (const std::string& code : ctx.localization.languages()) {
        // Checked before anything is built, so a fifth language gets no button. Which four are
        // offered depends on the order languages() gives them in.
        if (k == 4) break;  // room for four
        // The language in use is marked by the gold button face. Nothing has to move the mark
        // after a choice, because the scene is built again.
        const bool current = code == ctx.localization.language();
        // Fills left to right, then down: k = 2 goes to (0, 82) and k = 3 to (215, 82).
        const Rect r{215.0f * static_cast<float>(k % 2), 82.0f * static_cast<float>(k / 2), 205, 72};
        captionButton(
            s, "SettingsLanguage_" + code, languages, r, art(current ? ArtId::ButtonWideGold : ArtId::ButtonWide),
            text(menu, "Language." + code),
            [&settings, code] { settings.ChooseLanguage(code); },
            34);
        ++k;
    }
    // The playlist's row shows only once its code has been redeemed; until then the rows under it
    // close up rather than leave its room empty.
    ui::column(settingsPage, {&soundRow, &gym, &promo.gameObject(), &languageTitle.gameObject(), &languages}, false);
}

// Column two: the social pages and their one-time gems, then the same pages as plain links.
void buildSocial(Scene& s, Menu& menu, GameObject& settingsPage) {
    MenuSetting& settings = *menu.setting;
    label(s, "SocialTitle", settingsPage, {kColB, 215, kColW, 60}, text(menu, "Settings.Social"), 40, kCyan);
    // Ties a button to the MenuSetting method that it calls and to the field that keeps its reward
    // marker, so one loop serves all three networks.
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
    // The buttons start at 290, 410 and 530 and are 100 high, so the last ends at 630, 20 above
    // the hint.
    float y = 290;
    for (const Social& so : socials) {
        auto click = so.click;
        auto& b = captionButton(
            s, so.name, settingsPage, {kColB, y, kColW, 100}, art(ArtId::ButtonWide), text(menu, so.key),
            [&settings, click] { (settings.*click)(); }, 44);
        // A small tag with the gem reward, hung on the button's upper right corner: x 290 to 440
        // on a button 420 wide, starting 16 above it. It is its own node so that MenuSetting can
        // hide it without touching the button.
        auto& marker = ui::node(s, so.markerName, b.gameObject(), {kColW - 130, -16, 150, 56});
        ui::image(s, std::string(so.markerName) + "_Back", marker, {0, 0, 150, 56}, art(ArtId::ButtonWideGold)).sliced =
            true;
        ui::image(s, std::string(so.markerName) + "_Gem", marker, {12, 10, 36, 36}, art(ArtId::IconGem));
        // The amount shown is taken from kSocialReward, the controller's own constant, so no
        // second number has to be kept in step.
        ui::text(s, std::string(so.markerName) + "_Text", marker, {48, 0, 96, 56},
                 "+" + std::to_string(static_cast<int>(MenuSetting::kSocialReward)), 32, kWhite);
        settings.*so.marker = &marker;
        y += 120;
    }
    label(s, "SocialHint", settingsPage, {kColB, 650, kColW, 50}, text(menu, "Settings.SocialReward"), 30, kSoft);
    // The same pages once more, as plain links without a reward: two to a row, wide enough for
    // their names to be read on a phone, the third centred under them.
    const Link socialLinks[] = {{"Instagram", "Settings.Instagram", &MenuSetting::Instagram},
                                {"Twitter", "Settings.Twitter", &MenuSetting::Twitter},
                                {"YouTube", "Settings.YouTube", &MenuSetting::YouTube}};
    constexpr float kLinkW = 205, kLinkH = 64, kLinkGap = 10;
    // One rect per link, matched by index, so a fourth link needs a fourth rect. The upper two
    // meet the column's edges, 760 to 965 and 975 to 1180; the third, at y 786, ends at 850, clear
    // of the bottom links at 870.
    const Rect linkRects[] = {{kColB, 712, kLinkW, kLinkH},
                              {kColB + kColW - kLinkW, 712, kLinkW, kLinkH},
                              {kColB + (kColW - kLinkW) / 2, 712 + kLinkH + kLinkGap, kLinkW, kLinkH}};
    for (std::size_t i = 0; i < std::size(socialLinks); ++i) {
        auto open = socialLinks[i].open;
        captionButton(s, socialLinks[i].name, settingsPage, linkRects[i], art(ArtId::ButtonWide),
                      text(menu, socialLinks[i].key), [&settings, open] { (settings.*open)(); }, 30);
    }
}

// Column three: the game services.
void buildAccount(Scene& s, Menu& menu, GameObject& settingsPage) {
    MenuSetting& settings = *menu.setting;
    label(s, "AccountTitle", settingsPage, {kColC, 215, kColW, 60}, text(menu, "Settings.Account"), 40, kCyan);
    // Four buttons of 90 with 15 between them, at y 290, 395, 500 and 605. MenuSetting is given no
    // reference to them, so their captions and visibility stay as built here.
    captionButton(
        s, "GoogleLogin", settingsPage, {kColC, 290, kColW, 90}, art(ArtId::ButtonWide), text(menu, "Settings.SignIn"),
        [&settings] { settings.GoogleLogin(); }, 42);
    captionButton(
        s, "GoogleLogout", settingsPage, {kColC, 395, kColW, 90}, art(ArtId::ButtonWide),
        text(menu, "Settings.SignOut"), [&settings] { settings.GoogleLogout(); }, 42);
    captionButton(
        s, "LadderUI", settingsPage, {kColC, 500, kColW, 90}, art(ArtId::ButtonWide), text(menu, "Menu.Leaderboard"),
        [&settings] { settings.LadderUI(); }, 42);
    captionButton(
        s, "AchievsUI", settingsPage, {kColC, 605, kColW, 90}, art(ArtId::ButtonWide), text(menu, "Menu.Achievements"),
        [&settings] { settings.AchievsUI(); }, 42);
}

// Along the bottom: links, and erasing everything.
void buildSettingsLinks(Scene& s, Menu& menu, GameObject& settingsPage) {
    MenuSetting& settings = *menu.setting;
    const Link links[] = {{"Google", "Settings.Developer", &MenuSetting::Google},
                          {"Policy", "Settings.Privacy", &MenuSetting::Policy},
                          {"Patreon", "Settings.Patreon", &MenuSetting::Patreon}};
    // Three links of 340 advance by 370 and end at x 1310. The erase button takes the rest, from
    // 1340 to 1710, where the third column ends as well.
    float x = 230;
    for (const Link& l : links) {
        auto open = l.open;
        captionButton(s, l.name, settingsPage, {x, 870, 340, 96}, art(ArtId::ButtonWide), text(menu, l.key),
                      [&settings, open] { (settings.*open)(); }, 38);
        x += 370;
    }
    auto& erase = captionButton(s, "DeletePanel_Active", settingsPage, {1340, 870, 370, 96}, art(ArtId::ButtonWide),
                                text(menu, "Settings.Erase"), [&settings] { settings.DeletePanel_Active(); }, 38);
    // The button's face is an image on the same object, so tinting it red colours the whole button
    // while the caption keeps its own colour.
    erase.gameObject().get<eng::Image>()->color = kRed;
}

// The promo code panel, over the page.
void buildPromoPanel(Scene& s, Menu& menu, GameObject& settingsPage) {
    MenuSetting& settings = *menu.setting;
    // A child of the settings page, so it can be seen only while that page is open. Code that
    // wants to show it from elsewhere must open the settings first, as the promo entry on the more
    // gems page does.
    auto& promo = ui::node(s, "PromoPanel", settingsPage, kFull);
    ui::shade(s, "PromoShade", promo, kFull, kDim).raycastTarget = true;
    ui::image(s, "PromoBox", promo, {560, 280, 800, 480}, art(ArtId::Panel)).sliced = true;
    label(s, "PromoTitle", promo, {640, 310, 640, 90}, text(menu, "Settings.Promo"), 60, kGold);
    // Bound to the same method as the button that opens the panel; PromoPanelProv switches between
    // the two.
    closesOnBack(iconButton(s, "PromoPanel_Close", promo, {1250, 296, 90, 90}, art(ArtId::IconClose),
                            [&settings] { settings.PromoPanelProv(); }));
    auto& well = ui::image(s, "IfProComde", promo, {640, 420, 640, 100}, art(ArtId::PanelInset));
    well.sliced = true;
    // The well is the field's touch area, so it has to take the pointer for a press to reach the
    // input field on it.
    well.raycastTarget = true;
    auto& field = well.gameObject().add<eng::InputField>();
    field.maxLength = 24;
    field.onEndEdit = [](const std::string&) {};  // the code is tried by its button, not on leaving the field
    auto& hint = ui::text(s, "IfProComde_Hint", well.gameObject(), {30, 0, 580, 100}, text(menu, "Settings.PromoHint"),
                          44, {0.7f, 0.72f, 0.8f, 0.75f}, eng::TextAlign::Left);
    auto& fieldLook = well.gameObject().add<FieldLook>();
    // The look needs both the field and the hint, so it can tell from one whether to show the
    // other.
    fieldLook.Field = &field;
    fieldLook.Hint = &hint;
    settings.IfProComde = &field;
    captionButton(s, "ProCodeProverka", promo, {760, 570, 400, 120}, art(ArtId::ButtonWideGold),
                  text(menu, "Settings.PromoOk"), [&settings] { settings.ProCodeProverka(); }, 56);
    promo.hide();
    settings.PromoPanel = &promo;
}

// The code's reward.
void buildPromoReward(Scene& s, Menu& menu, GameObject& settingsPage) {
    MenuSetting& settings = *menu.setting;
    auto& reward = ui::node(s, "NagradaPanel_Promo", settingsPage, kFull);
    ui::shade(s, "PromoRewardShade", reward, kFull, kDim).raycastTarget = true;
    ui::image(s, "PromoRewardBox", reward, {610, 240, 700, 580}, art(ArtId::Panel)).sliced = true;
    label(s, "PromoRewardTitle", reward, {660, 270, 600, 96}, text(menu, "Menu.Reward"), 64, kGold);
    // The sprite is given to MenuSetting ahead of time, while the image below starts with none.
    // MenuSetting fills in the picture and the text when a code pays out.
    settings.RewardSprite = art(ArtId::IconGem);
    settings.PromoNagradaImage =
        &ui::image(s, "PromoNagradaImage", reward, {860, 380, 200, 200}, nullptr, {1, 1, 1, 1});
    settings.PromoNagradaText = &ui::text(s, "PromoNagradaText", reward, {630, 590, 660, 90}, "", 64, kGold);
    closesOnBack(captionButton(s, "NagradaPanelProv", reward, {760, 700, 400, 96}, art(ArtId::ButtonWide),
                               text(menu, "Menu.Close"), [&settings] { settings.NagradaPanelProv(); }, 48));
    reward.hide();
    // MenuSetting's NagradaPanel is the promo reward. The chest's reward has a field of the same
    // name in LuckyBoxHelper, and the two are separate objects.
    settings.NagradaPanel = &reward;
}

// Erasing asks first.
void buildErasePanel(Scene& s, Menu& menu, GameObject& settingsPage) {
    MenuSetting& settings = *menu.setting;
    // Opening this panel erases nothing: Clean is bound only to its yes button, so erasing always
    // takes a second press.
    auto& del = ui::node(s, "DeletePanel", settingsPage, kFull);
    ui::shade(s, "DeleteShade", del, kFull, kDim).raycastTarget = true;
    ui::image(s, "DeleteBox", del, {460, 300, 1000, 460}, art(ArtId::Panel)).sliced = true;
    label(s, "DeleteAsk", del, {520, 360, 880, 150}, text(menu, "Settings.EraseAsk"), 42, kWhite);
    auto& yes = captionButton(
        s, "Clean", del, {560, 580, 380, 120}, art(ArtId::ButtonWide), text(menu, "Settings.EraseYes"),
        [&settings] { settings.Clean(); }, 52);
    yes.gameObject().get<eng::Image>()->color = kRed;
    // Back answers no; only a touch erases.
    closesOnBack(captionButton(s, "DeletePanel_Cancel", del, {980, 580, 380, 120}, art(ArtId::ButtonWideGold),
                               text(menu, "Settings.EraseNo"), [&settings] { settings.DeletePanel_Active(); }, 52));
    del.hide();
    settings.DeletePanel = &del;
}

void buildSettings(Scene& s, Menu& menu, GameObject& pages) {
    // The page belongs to MultPanel, which opens and closes it from the hub, while everything on
    // it belongs to MenuSetting.
    MultPanel& multPanel = *menu.multPanel;
    auto& settingsPage = page(s, "SettingPanel", pages, kBigPanel, text(menu, "Menu.Settings"),
                              [&multPanel] { multPanel.SettingPanelProv(); });
    buildSoundAndLanguage(s, menu, settingsPage);
    buildSocial(s, menu, settingsPage);
    buildAccount(s, menu, settingsPage);
    buildSettingsLinks(s, menu, settingsPage);
    // The three panels over the page are built after its controls, so that they lie on top of them
    // and their shades catch presses meant for what is below.
    buildPromoPanel(s, menu, settingsPage);
    buildPromoReward(s, menu, settingsPage);
    buildErasePanel(s, menu, settingsPage);
    settingsPage.hide();
    multPanel.SettingPanel = &settingsPage;
}

// --- other games, more gems, the rate panel -------------------------------------------------------

void buildOtherGames(Scene& s, Menu& menu, GameObject& pages) {
    // MultPanel only opens and closes this page; the links on its cards are MenuSetting's.
    MultPanel& multPanel = *menu.multPanel;
    MenuSetting& settings = *menu.setting;
    auto& gamesPage = page(s, "OtherGamesPanel", pages, {260, 160, 1400, 760}, text(menu, "Menu.OtherGames"),
                           [&multPanel] { multPanel.OtherGamesPanelProv(); });
    struct Game {
        const char* name;
        const char* titleKey;
        eng::SpritePtr icon;
        void (MenuSetting::*open)();
    };
    const Game games[] = {{"QuorbLink", "Games.Quorb", art(ArtId::PortalBonus), &MenuSetting::QuorbLink},
                          {"TovikLink", "Games.Tovik", art(ArtId::EnemyJelly), &MenuSetting::TovikLink},
                          {"SnubLink", "Games.Snub", art(ArtId::EnemyEye), &MenuSetting::SnubLink}};
    // Cards 400 wide advance by 440: they start at 330, 770 and 1210, and the last ends at 1610,
    // inside the panel's edge at 1660.
    float x = 330;
    for (const Game& g : games) {
        auto& well = ui::image(s, std::string(g.name) + "_Card", gamesPage, {x, 300, 400, 560}, art(ArtId::PanelInset));
        well.sliced = true;
        ui::image(s, std::string(g.name) + "_Icon", well.gameObject(), {80, 30, 240, 240}, g.icon);
        label(s, std::string(g.name) + "_Title", well.gameObject(), {20, 290, 360, 80}, text(menu, g.titleKey), 52,
              kGold);
        auto open = g.open;
        captionButton(s, g.name, well.gameObject(), {50, 410, 300, 110}, art(ArtId::ButtonWideGold),
                      text(menu, "Games.Get"), [&settings, open] { (settings.*open)(); }, 46);
        x += 440;
    }
    gamesPage.hide();
    multPanel.OtherGamesPanel = &gamesPage;
}

void buildUpPanel(Scene& s, Menu& menu, GameObject& pages) {
    MultPanel& multPanel = *menu.multPanel;
    MenuSetting& settings = *menu.setting;
    auto& gemsPage = page(s, "UpPanel", pages, {460, 150, 1000, 780}, text(menu, "Up.MoreGems"),
                          [&multPanel] { multPanel.UpPanelProv(); });
    // Each way to more gems closes this page and opens the one that pays.
    auto openSettings = [&multPanel] {
        // SettingPanelProv switches the page over, so calling it while the page is open would
        // close it. The check makes this handler only ever open. The reference is read at the
        // press, not at the build, so it does not matter which page is built first.
        if (multPanel.SettingPanel && !multPanel.SettingPanel->activeSelf()) multPanel.SettingPanelProv();
    };
    // The action is a std::function and not a pointer to a method because the ways differ: some
    // check a page's state first, and one opens two panels in turn.
    struct Way {
        const char* name;
        ArtId icon;
        const char* key;
        std::function<void()> go;
    };
    const Way ways[] = {
        {"UpChest", ArtId::IconChest, "Up.Chest",
         [&multPanel] {
             // The same guard as for the settings, since BoxPanelProv switches as well. The
             // achievements entry needs none because AchivCanvasTrue has a separate counterpart
             // for closing.
             if (multPanel.BoxPanel && !multPanel.BoxPanel->activeSelf()) multPanel.BoxPanelProv();
         }},
        {"UpAchievements", ArtId::IconTrophy, "Up.Achievements", [&multPanel] { multPanel.AchivCanvasTrue(); }},
        {"UpPromo", ArtId::IconGem, "Up.Promo",
         [openSettings, &settings] {
             // The settings come first because the promo panel is their child and would stay
             // invisible on a hidden page. openSettings is captured by value, as the local is gone
             // when the button is pressed.
             openSettings();
             if (settings.PromoPanel && !settings.PromoPanel->activeSelf()) settings.PromoPanelProv();
         }},
        {"UpSocial", ArtId::IconStar, "Up.Social", openSettings},
    };
    // Four buttons of 130 advance by 150, from 290 to a last end at 870, inside the panel's edge
    // at 930.
    float y = 290;
    for (const Way& w : ways) {
        // Copied for the handler, because the ways table is a local that does not outlive this
        // function.
        auto go = w.go;
        auto& b = ui::button(s, w.name, gemsPage, {560, y, 800, 130}, art(ArtId::ButtonWide), "", [&multPanel, go] {
            // The page is open when this button can be pressed, so this call closes it. The
            // destination is opened after that.
            multPanel.UpPanelProv();
            go();
        });
        ui::image(s, std::string(w.name) + "_Icon", b.gameObject(), {30, 15, 100, 100}, art(w.icon));
        // One line, drawn smaller where a language needs it: two lines overran the button's face.
        label(s, std::string(w.name) + "_Text", b.gameObject(), {150, 0, 620, 130}, text(menu, w.key), 42, kWhite,
              eng::TextAlign::Left)
            .oneLine = true;
        y += 150;
    }
    gemsPage.hide();
    multPanel.UpPanel = &gemsPage;
}

void buildLikePanel(Scene& s, Menu& menu, GameObject& pages) {
    MultPanel& multPanel = *menu.multPanel;
    // A reference to the context itself, so the handler below can capture it without holding on to
    // the local Menu. The context has to outlive the scene for that handler to be valid.
    const services::GameContext& ctx = *menu.ctx;
    // Starts hidden and has no button of its own on the hub: it is MultPanel that decides whether
    // to show it when the hub comes up.
    auto& like = ui::node(s, "LikePanel", pages, kFull);
    ui::shade(s, "LikeShade", like, kFull, kDim).raycastTarget = true;
    ui::image(s, "LikeBox", like, {510, 240, 900, 600}, art(ArtId::Panel)).sliced = true;
    label(s, "LikeTitle", like, {560, 280, 800, 110}, text(menu, "Rate.Title"), 76, kGold);
    label(s, "LikeText", like, {560, 420, 800, 140}, text(menu, "Rate.Text"), 40, kWhite);
    // Rating also opens the game's store page, where the rating is given.
    captionButton(s, "GoogleLike", like, {560, 640, 380, 140}, art(ArtId::ButtonWideGold), text(menu, "Rate.Yes"),
                  [&multPanel, &ctx] {
                      multPanel.GoogleLike();
                      ctx.browser.open(ctx.config.urls.storePage);
                  }, 56);
    // Back means later here, so leaving the panel that way never counts as a rating.
    closesOnBack(captionButton(s, "LikePanel_Close", like, {980, 640, 380, 140}, art(ArtId::ButtonWide),
                               text(menu, "Rate.Later"), [&multPanel] { multPanel.LikePanel_Close(); }, 56));
    like.hide();
    multPanel.LikePanel = &like;
}

// --- the menu tutorial ---------------------------------------------------------------------------

// An overlay that dims the hub, says what the highlighted button is for, and lays a copy of that
// button on its own raised layer, so only it can be pressed.
GameObject& overlay(Scene& s, Menu& menu, const std::string& name, const std::string& buttonLayer,
                    std::string_view textKey, Rect target, eng::Canvas*& layerOut) {
    // A canvas of its own and not a child of the hub, so its order can lift it and its shade above
    // the hub's buttons.
    auto& panel = ui::canvas(s, name, MultPanel::kRestingPanelOrder);
    ui::shade(s, name + "_Shade", panel, kFull, {0.0f, 0.0f, 0.04f, 0.72f}).raycastTarget = true;
    // The box is 160 high and has to stay above the highlighted button. For the doors at y 860 it
    // ends at 630; for the play button at 660 it moves up to end at 600.
    const float boxY = target.y > 700 ? 470 : 440;
    ui::image(s, name + "_Box", panel, {300, boxY, 1320, 160}, art(ArtId::PanelInset)).sliced = true;
    label(s, name + "_Text", panel, {340, boxY, 1240, 160}, text(menu, textKey), 48, kWhite);
    auto& layer = ui::node(s, buttonLayer, panel, kFull);
    // The nested canvas lets the copied button sort by its own order, apart from the panel it
    // belongs to. Its node covers the full screen, so the copy can use the same rect as the
    // original.
    layerOut = &layer.add<eng::Canvas>();
    layerOut->sortingOrder = MultPanel::kRestingButtonOrder;
    // Sits on the target's upper right corner: for the first door, whose right edge is at 430, it
    // runs from x 340 to 460 and starts 70 above the door.
    ui::image(s, name + "_Hint", panel, {target.x + target.w - 90, target.y - 70, 120, 120}, art(ArtId::TapHint),
              kGold);
    panel.hide();
    return panel;
}

void buildTutorial(Scene& s, Menu& menu) {
    MultPanel& multPanel = *menu.multPanel;
    // Each call to overlay overwrites this, so its value has to be stored in MultPanel and used
    // for the copied button before the next overlay is built.
    eng::Canvas* layer = nullptr;

    auto& p2 =
        overlay(s, menu, "Training_Panel_2", "Training_Button_2", "Tutorial.Menu1", doorRect(kUpgradesDoor), layer);
    multPanel.Training_Panel_2 = &p2;
    multPanel.Training_Button_2 = layer;
    // Looks and sits like the hub's own door but calls a tutorial step instead of the page's
    // method, which lets MultPanel move the tutorial on as the button is pressed.
    door(s, menu, layer->gameObject(), "Training_Step_4", kUpgradesDoor, art(ArtId::IconMultiplier), "Menu.Upgrades",
         [&multPanel] { multPanel.Training_Step_4(); });

    auto& p3 = overlay(s, menu, "Training_Panel_3", "Training_Button_3", "Tutorial.Menu2", doorRect(kSkinsDoor), layer);
    multPanel.Training_Panel_3 = &p3;
    multPanel.Training_Button_3 = layer;
    door(s, menu, layer->gameObject(), "Training_Step_6", kSkinsDoor, content::saucerSprite(0), "Menu.Skins",
         [&multPanel] { multPanel.Training_Step_6(); });

    // The tutorial goes from skins straight to the chest: the achievements door between them gets
    // no overlay.
    auto& p4 = overlay(s, menu, "Training_Panel_4", "Training_Button_4", "Tutorial.Menu3", doorRect(kChestDoor), layer);
    multPanel.Training_Panel_4 = &p4;
    multPanel.Training_Button_4 = layer;
    door(s, menu, layer->gameObject(), "Training_Step_8", kChestDoor, art(ArtId::IconChest), "Menu.Chest",
         [&multPanel] { multPanel.Training_Step_8(); });

    // The last overlay has no step: its button takes the player off into a run, closing it.
    auto& p5 = overlay(s, menu, "Training_Panel_5", "Training_Button_5", "Tutorial.Menu4", kPlayRect, layer);
    multPanel.Training_Panel_5 = &p5;
    multPanel.Training_Button_5 = layer;
    captionButton(
        s, "Training_Play", layer->gameObject(), kPlayRect, art(ArtId::ButtonWideGold), text(menu, "Menu.Play"),
        [&multPanel] {
            // Hides the overlay first, since no tutorial step does it for this button, and then
            // starts the run the way the hub's play button does.
            if (multPanel.Training_Panel_5) multPanel.Training_Panel_5->hide();
            multPanel.LoadingGamePanelProv();
        },
        76);
}

// --- loading, and the services' own screens -------------------------------------------------------

void buildLoading(Scene& s, Menu& menu) {
    // Order 10 keeps the loading panels above the hub at 0 and the pages at 1. Both panels start
    // from this one canvas.
    auto& canvas = ui::canvas(s, "LoadingCanvas", 10);
    // This panel leads to the run scene and is kept by MultPanel. The second one leads back to the
    // menu scene and is kept by MenuSetting; its "Language_" prefix keeps the two sets of object
    // names apart.
    menu.multPanel->LoadingGamePanel =
        &buildLoadingPanel(s, canvas, "LoadingGamePanel", "", text(menu, "Loading"), kRunScene).panel;
    // A language chosen on the settings page: the hub loads again, every text in the new language.
    menu.setting->LanguageLoadingPanel =
        &buildLoadingPanel(s, canvas, "LanguageLoadingPanel", "Language_", text(menu, "Loading"), kMenuScene).panel;
}

}  // namespace

void buildMenuScene(Scene& s, const services::GameContext& ctx) {
    const auto& cfg = ctx.config;

    // --- what lives here, or arrives from the scene before ---
    auto& invObj = s.create("InvHelper");
    invObj.setTag("InvHelper");
    // The starting gems, lives and life limit come from the run's configuration; the life limit is
    // also the number of cells in the upgrade shop's life row.
    invObj.add<InvHelper>(ctx, InvHelper::Layout{cfg.run.gem, cfg.run.life, cfg.run.lifeMax});
    s.create("AchivHelper").add<AchivHelper>(ctx.prefs);
    s.create("FirebaseAnalyticsScript").add<FirebaseAnalyticsScript>(ctx.analytics);

    auto& musicObj = s.create("MusicHelper");
    auto& music = musicObj.add<MusicHelper>(ctx.prefs);
    // The source is created as a child of the music object, so it stays with the helper that plays
    // through it.
    auto& musicSource = s.create("MusicAudioSource", &musicObj).add<eng::AudioSource>();
    music.MusicAudioSource = &musicSource;
    music.musicClips = content::musicRegular();
    music.TopMusic = content::musicTop();
    music.musicBonus = content::musicBonus();

    // The three controllers each get an object of their own, outside every page, so they stay
    // active whichever pages are hidden. They are made before any widget because the builders bind
    // buttons to them.
    auto& multPanel = s.create("MultPanel").add<MultPanel>(ctx.prefs);
    auto& setting = s.create("MenuSetting").add<MenuSetting>(ctx);
    auto& chest = s.create("LuckyBoxHelper").add<LuckyBoxHelper>(ctx);
    // Only a bundle for the builder calls below; the controllers belong to the scene.
    Menu menu{&multPanel, &setting, &ctx};

    // The pages lie over the hub; the achievements page, made after them at the same order, over
    // them. It keeps its object active and switches only its layer, so its goals are tested even
    // while it is not drawn.
    auto& pages = ui::canvas(s, "Pages", 1);
    auto& achivPage = ui::canvas(s, "AchivPanel", 1);
    auto& achiv = achivPage.add<AchivPanel>(ctx);

    // Needs the achievements component and the chest helper to exist already, because it gives
    // them the badges on their doors. That is why the achievements page's canvas is made above,
    // well before its contents are built.
    buildHub(s, menu, achiv, chest);
    buildUpgrades(s, menu, pages);
    buildSkins(s, menu, pages);
    buildChest(s, menu, pages, chest);
    buildSettings(s, menu, pages);
    buildOtherGames(s, menu, pages);
    buildUpPanel(s, menu, pages);
    buildLikePanel(s, menu, pages);
    buildAchievements(s, menu, achiv, achivPage);
    // Only the canvas is switched off. Hiding the object instead would stop the component that
    // tests the goals.
    achivPage.get<eng::Canvas>()->setEnabled(false);
    buildTutorial(s, menu);
    // Made before the loading panels, which have to cover this screen too.
    servicesScreen(s, ctx.gameServices);
    buildLoading(s, menu);
}

}  // namespace scenes
