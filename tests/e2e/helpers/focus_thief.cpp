// Another program on the same display that takes the keyboard focus, as a player switching to
// another window does: it waits for a file to appear (the game's script writes a screenshot when
// it is ready), opens a small window of its own and takes the focus for a while, then closes.
//   focus_thief READY_FILE HOLD_MS
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: focus_thief READY_FILE HOLD_MS\n");
        return 2;
    }
    const std::filesystem::path ready = argv[1];
    const Uint32 hold = static_cast<Uint32>(std::atoi(argv[2]));
    for (int i = 0; i < 6000 && !std::filesystem::exists(ready); ++i) SDL_Delay(10);
    if (!std::filesystem::exists(ready)) {
        std::fprintf(stderr, "focus_thief: %s never came\n", argv[1]);
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "focus_thief: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("focus thief", 0, 0, 120, 80, SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "focus_thief: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RaiseWindow(window);
    if (SDL_SetWindowInputFocus(window) != 0) std::fprintf(stderr, "focus_thief: %s\n", SDL_GetError());
    const Uint32 end = SDL_GetTicks() + hold;
    while (SDL_GetTicks() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Delay(10);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
