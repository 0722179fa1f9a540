#include "menus/services_screen_page.hpp"

void ServicesScreenPage::update() {
    const services::ServicesScreen& screen = m_services.screen();
    if (screen.kind == services::ServicesScreen::Kind::None) {
        if (m_shown != screen.kind && Page) Page->hide();
        m_shown = screen.kind;
        return;
    }
    // A screen asked for again (another button, or fresh scores) is drawn anew.
    if (screen.kind != m_shown || screen.lines != m_shownLines) fill(screen);
    if (Page && !Page->activeSelf()) Page->show();
}

void ServicesScreenPage::fill(const services::ServicesScreen& screen) {
    m_shown = screen.kind;
    m_shownLines = screen.lines;
    if (Title) Title->text = screen.lines.empty() ? std::string() : screen.lines.front();
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (!Lines[i]) continue;
        const std::size_t line = i + 1;  // the title is the first line
        if (line < screen.lines.size()) {
            // The last row says how many more there are when the list is longer than the page.
            const bool lastRow = i + 1 == Lines.size();
            const std::size_t remaining = screen.lines.size() - line;
            Lines[i]->text = lastRow && remaining > 1 ? "… +" + std::to_string(remaining) : screen.lines[line];
        } else {
            Lines[i]->text.clear();
        }
    }
}

void ServicesScreenPage::Close() {
    m_services.closeScreen();
    m_shown = services::ServicesScreen::Kind::None;
    setShown(Page, false);
}
