#pragma once
// Draws the game services' own leaderboard and achievements screens in the menu. On a phone the
// services draw these themselves; the local services only say what the screen holds, so this
// page shows it: a title and the lines below it, until the player closes it.
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/local_game_services.hpp"

class ServicesScreenPage : public eng::Component {
public:
    explicit ServicesScreenPage(services::LocalGameServices& gameServices) : m_services(gameServices) {}

    eng::Ref<eng::GameObject> Page;        // hidden while no screen is asked for
    eng::Ref<eng::Text> Title;
    std::vector<eng::Ref<eng::Text>> Lines;  // as many as the page has room for

    void update() override;
    void Close();

private:
    void fill(const services::ServicesScreen& screen);
    services::ServicesScreen::Kind m_shown = services::ServicesScreen::Kind::None;
    std::vector<std::string> m_shownLines;
    services::LocalGameServices& m_services;
};
