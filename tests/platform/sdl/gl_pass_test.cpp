// Our own GL pass beside SDL's desktop OpenGL renderer: the compositor's big 1:1 pictures laid
// through it (the kept frame, a background from its copy at drawn size under a clip, the effects'
// layer) look as SDL draws them, and what SDL draws after the pass is as it would have been.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gl_pictures.hpp"
#include "platform/sdl/draw_list.hpp"

namespace {

constexpr int kWidth = 640, kHeight = 360;

// A window of SDL's offscreen driver with the renderer the game's window would have.
struct Output {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;

    Output() {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window = SDL_CreateWindow("gl pass", 0, 0, kWidth, kHeight, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    ~Output() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    std::string name() const {
        SDL_RendererInfo info{};
        return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "";
    }
    // A picture `w` x `h` of ARGB8888 words painted by `paint(x, y)`, filtered where it is scaled.
    template <class Paint>
    SDL_Texture* picture(int w, int h, Paint paint) {
        std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * w + x)] = paint(x, y);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back(t);
        return t;
    }
    std::vector<Uint32> pixels() const {
        std::vector<Uint32> out(static_cast<std::size_t>(kWidth) * kHeight);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kWidth * 4);
        return out;
    }
};

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

void addQuad(sdl::DrawList& list, SDL_Texture* texture, std::uint64_t id, bool opaque, SDL_FRect r, SDL_Color c) {
    const SDL_Vertex v[4] = {{{r.x, r.y}, c, {0, 0}},
                             {{r.x + r.w, r.y}, c, {1, 0}},
                             {{r.x + r.w, r.y + r.h}, c, {1, 1}},
                             {{r.x, r.y + r.h}, c, {0, 1}}};
    list.add({texture, id, opaque}, v, 4, kQuad, 6);
}

// The largest difference of one channel between two frames, and where.
int worst(const std::vector<Uint32>& a, const std::vector<Uint32>& b, std::string& where) {
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {24, 16, 8, 0}) {
            const int d = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
            if (d > most) {
                most = d;
                where = "at " + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ": " +
                        testing_support::hex(a[i]) + " vs " + testing_support::hex(b[i]);
            }
        }
    return most;
}

TEST(GlPass, BigPicturesLookAsSdlDrawsThemAndSdlDrawsOnAsBefore) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's own allocations would read as leaks under the address sanitizer";
#endif
    const testing_support::OffscreenDriver driver;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        const char* name;
        bool moving;  // a corner of the world changes every frame: copies and the layer, else the kept frame
    };
    for (const Case& c : {Case{"moving", true}, Case{"still", false}}) {
        SCOPED_TRACE(c.name);
        Output own, plain;
        if (!own.renderer || !plain.renderer) GTEST_SKIP() << "no window on SDL's offscreen driver here";
        if (own.name() != "opengl") GTEST_SKIP() << "the renderer here is " << own.name() << ", which keeps SDL's drawing";
        sdl::Compositor withPass(own.renderer, SDL_GetWindowPixelFormat(own.window), true);
        sdl::Compositor without(plain.renderer, SDL_GetWindowPixelFormat(plain.window), false);
        struct Art {
            SDL_Texture *background, *glow, *streaks, *badge;
        };
        auto art = [](Output& o) {
            return Art{o.picture(320, 180, [](int x, int y) { return 0xFF000000u | Uint32(x * 255 / 319) << 16 | Uint32(y) << 8 | 0x40u; }),
                       o.picture(64, 36, [](int x, int y) {
                           const int d = std::min(std::min(x, 63 - x), std::min(y, 35 - y) * 2);
                           return Uint32(std::max(0, 255 - d * 20)) << 24 | 0xE02030u;
                       }),
                       o.picture(64, 36, [](int x, int y) { return (y % 6 == 2 && x % 9 < 6 ? 0xC8000000u : 0u) | 0xF0F0FFu; }),
                       o.picture(16, 16, [](int x, int y) { return 0xFF000000u | Uint32(x * 16) << 8 | Uint32(y * 16); })};
        };
        const Art ownArt = art(own), plainArt = art(plain);
        const SDL_Color white{255, 255, 255, 255};
        const SDL_Rect view{37, 11, 500, 300};  // the background is cut to it, off the middle both ways
        const SDL_Rect badgeClip{90, 95, 30, 30};
        auto frame = [&](sdl::Compositor& compositor, const Art& a, int f) {
            sdl::DrawList list;
            if (c.moving) addQuad(list, nullptr, 0, true, {2.0f + static_cast<float>(f), 2, 20, 20}, {200, 40, 90, 255});
            list.setClip(&view);
            addQuad(list, a.background, 1, true, {0, 0, kWidth, kHeight}, white);
            list.setClip(nullptr);
            addQuad(list, a.glow, 2, false, {0, 0, kWidth, kHeight}, {255, 255, 255, 204});
            addQuad(list, a.streaks, 3, false, {0, 0, kWidth, kHeight}, {255, 255, 255, 89});
            // Drawn by SDL after the pass: blended, tinted, clipped.
            list.setClip(&badgeClip);
            addQuad(list, a.badge, 4, false, {100, 100, 40, 40}, {255, 200, 255, 160});
            list.setClip(nullptr);
            compositor.present(list, kWidth, kHeight);
        };
        std::size_t passes = 0;
        for (int f = 0; f < 6; ++f) {
            frame(withPass, ownArt, f);
            frame(without, plainArt, f);
            passes += withPass.stats().glPasses;
            EXPECT_EQ(without.stats().glPasses, 0u);
            std::string where;
            EXPECT_LE(worst(own.pixels(), plain.pixels(), where), 2) << "frame " << f << " " << where;
            SDL_RenderPresent(own.renderer);
            SDL_RenderPresent(plain.renderer);
        }
        EXPECT_GT(passes, 0u) << "the big pictures went through our own pass";
        if (c.moving) EXPECT_GT(withPass.stats().layered, 0u);
        else EXPECT_GT(withPass.stats().cached, 0u);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
