#pragma once
// The browser page's side of the game, for the build that runs in a browser: the animation-frame
// loop, the data folder kept in the browser's storage, links in a new tab and the sound woken by
// the player. Everything else (drawing, input, the sound device) is SDL's own browser backend
// under platform/sdl.
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/services.hpp"

namespace web {

// Keeps every file below `folder` in the browser's storage: the files kept on an earlier visit
// come back now, and each later write, rename or removal there is kept before the call returns.
// A write the browser will not keep (its storage full or forbidden) fails as on a full disk.
// False when the page has no storage: the folder then lasts for this visit only.
bool keepFolder(const std::string& folder);

// Calls `frame` once per animation frame until it returns false, then `done` once. Returns at
// once; the page goes on calling.
void runFrames(std::function<bool()> frame, std::function<void()> done);

// Loads the page again: what quitting is in a browser (after erasing all progress, say).
void reloadPage();

// Starts the sound at the player's first touch, click or key (browsers forbid it before), wakes
// it again after the tab comes back, and stops it while the tab is hidden.
void keepSoundAwake();

// Raises a phone's keyboard while the game takes typed text (SDL's text input is on): a field of
// the page, out of sight, holds the focus then, and what is typed into it reaches the game as
// SDL's text and its Backspace and Return keys; the field lets go of the focus when the typing
// ends. A desktop's keys reach the game as before. Call once per frame, after the frame's step.
void followTextInput();

// Opens web addresses in a new tab of the browser.
class NewTabBrowser final : public services::Browser {
public:
    void open(std::string_view url) override;
};

}  // namespace web
