#pragma once
// Layout helpers shared by the logo screen and the menu hub: labels sized to fit their box in
// every language, captioned and icon buttons, and the frame every page of the hub shares.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/services.hpp"

namespace scenes::menu_kit {

inline constexpr eng::Color kWhite{1, 1, 1, 1};
inline constexpr eng::Color kGold = eng::Color::rgba8(255, 214, 92);
inline constexpr eng::Color kCyan = eng::Color::rgba8(120, 235, 255);
inline constexpr eng::Color kSoft = eng::Color::rgba8(200, 210, 235);
inline constexpr eng::Color kGreen = eng::Color::rgba8(110, 235, 140);
inline constexpr eng::Color kRed = eng::Color::rgba8(255, 110, 120);
inline constexpr eng::Color kDim{0, 0, 0, 0.62f};

// The font size at which the longest of `texts` fits `width`, at most `size`: on one line, or on
// two when the box is tall enough (`height`) and that keeps the letters larger.
float fittedSize(std::initializer_list<std::string_view> texts, float width, float size, float height = 0);

// A text sized to fit its box.
eng::Text& label(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, const std::string& value,
                 float size, eng::Color color = kWhite, eng::TextAlign align = eng::TextAlign::Center);

// A button with a caption sized to fit it.
eng::Button& captionButton(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r,
                           eng::SpritePtr sprite, const std::string& caption, std::function<void()> onClick,
                           float size = 52);

// A round button carrying an icon.
eng::Button& iconButton(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r,
                        eng::SpritePtr icon, std::function<void()> onClick);

// The key that pauses a run (Escape, a pad's Start) is the hub's way back: bound to the control
// that closes a page or panel, it presses the one a finger could reach, which is the one on top.
inline constexpr const char* kBackAction = "pause";

// Makes `b` the control that the way back presses while nothing lies over it.
eng::Button& closesOnBack(eng::Button& b);

// A page of the hub: a shade that takes the pointer, a panel, a title and a close button named
// `name` + "_Close", which the way back presses. Returns the page's root object (shown; the caller
// hides it).
eng::GameObject& page(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect panel,
                      const std::string& title, std::function<void()> onClose);

// The local game services' leaderboard and achievements screens, over everything but the loading
// panels, in every scene that has buttons for them (a phone's services draw their own).
void servicesScreen(eng::Scene& s, services::GameServices& gameServices);

}  // namespace scenes::menu_kit
