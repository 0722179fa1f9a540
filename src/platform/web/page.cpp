#include "platform/web/page.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <spawn.h>

#include <cerrno>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/services/browser.hpp"

extern "C" {
int saucer_keep_folder(const char* folder);
int saucer_open_tab(const char* url);
void saucer_keep_sound_awake();
void saucer_follow_typing(int on);

// What the player typed into the page's field: as SDL's own keyboard would say it.
EMSCRIPTEN_KEEPALIVE void saucer_typed_text(const char* text) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    SDL_strlcpy(ev.text.text, text, sizeof ev.text.text);
    SDL_PushEvent(&ev);
}

// A key of the page's field that edits rather than types: 8 is Backspace, 13 Return.
EMSCRIPTEN_KEEPALIVE void saucer_typed_key(int code) {
    const bool back = code == 8;
    if (!back && code != 13) return;
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = back ? SDLK_BACKSPACE : SDLK_RETURN;
        ev.key.keysym.scancode = back ? SDL_SCANCODE_BACKSPACE : SDL_SCANCODE_RETURN;
        SDL_PushEvent(&ev);
    }
}

// A page starts no programs. The desktop's xdg-open browser is still linked in (the web page
// passes its own), and its one call into the C library that the browser's lacks says so.
int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[],
                 char* const[]) {
    return ENOSYS;
}
}

namespace web {

namespace {
struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};
Loop& loop() {
    static Loop l;
    return l;
}

void onFrame() {
    Loop& l = loop();
    if (l.frame()) return;
    emscripten_cancel_main_loop();
    if (l.done) l.done();
}
}  // namespace

bool keepFolder(const std::string& folder) {
    if (saucer_keep_folder(folder.c_str())) return true;
    eng::log("saved data: this page has no storage; progress lasts for this visit only");
    return false;
}

void runFrames(std::function<bool()> frame, std::function<void()> done) {
    loop() = {std::move(frame), std::move(done)};
    // 0: the browser's own frame rate; no simulated infinite loop, so main() returns.
    emscripten_set_main_loop(onFrame, 0, 0);
}

void keepSoundAwake() { saucer_keep_sound_awake(); }

void followTextInput() {
    static int typing = -1;  // not yet told
    const int on = SDL_IsTextInputActive() == SDL_TRUE ? 1 : 0;
    if (on == typing) return;
    typing = on;
    saucer_follow_typing(on);
}

void reloadPage() { EM_ASM(location.reload()); }

void NewTabBrowser::open(std::string_view url) {
    if (!services::acceptWebAddress(url)) return;
    const std::string address(url);
    if (saucer_open_tab(address.c_str())) eng::log("browser: opening " + address + " in a new tab");
    else eng::log("browser: the page was not allowed to open " + address);
}

}  // namespace web
