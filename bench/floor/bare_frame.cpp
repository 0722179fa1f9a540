// The cheapest frame a 2D SDL game can show on this machine: take the events, clear, copy one
// texture over the whole window, present, with vsync off. The game's frames are quoted against it.
// Prints "bare_frame renderer=NAME median_us=… p99_us=…" over N frames (600 unless given).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    constexpr int kWidth = 1280, kHeight = 720;  // the game's window
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare frame", 0, 0, kWidth, kHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    // A gradient, so the copy is a real picture and not a colour the driver could shortcut.
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[static_cast<std::size_t>(y) * kWidth + x] =
                0xff000000u | Uint32(x * 255 / kWidth) << 16 | Uint32(y * 255 / kHeight) << 8 | 0x40u;
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4);

    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto began = std::chrono::steady_clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
    }
    std::sort(us.begin(), us.end());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("bare_frame renderer=%s median_us=%.1f p99_us=%.1f\n", info.name, us[us.size() / 2], us[us.size() * 99 / 100]);
    SDL_Quit();
    return 0;
}
