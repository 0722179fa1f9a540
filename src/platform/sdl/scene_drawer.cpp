#include "platform/sdl/scene_drawer.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iostream>
#include <string_view>
#include <vector>

#include "content/art.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/text_renderer.hpp"
#include "platform/engine/ui.hpp"

namespace sdl {

namespace {

constexpr std::uint64_t kTextKeepDraws = 60;     // changing texts (the distance) make a new one each frame
constexpr std::size_t kMaxTiles = 64;            // per axis, for a tiled sprite far larger than its texture
constexpr float kCapHeight = 0.73f;              // DejaVu Sans: cap height per pixel of font size
constexpr int kFontOpenSize = 32;                // resized for every text; this only opens the face
constexpr float kPi = 3.14159265358979f;
// Shared pages: their width (a power of two, so a picture's place across one is an exact fraction)
// and their most rows, and how many there may be. A picture goes on one if it is, with its rim, at
// most a quarter of the page a side: three of 512 would leave a quarter of their shelf unused.
// Bigger art (the backgrounds, the portraits) keeps a texture of its own. A page laid out ahead
// from the art to come is as tall as that art and kSpareRows more, for the glyphs that follow.
constexpr int kPageSize = 2048;
constexpr std::size_t kMaxPages = 4;
constexpr int kSpareRows = 256;
// Glyphs: the characters of the game's numbers (a distance, a balance, a percentage, a bonus), and
// the sizes they are made for; a text with any other character, or at another size, has a texture
// of its own. Fonts this small lay digits out on fractions of a pixel.
constexpr std::string_view kGlyphChars = "0123456789.%+-";
constexpr int kMinGlyphSize = 8;
constexpr int kMaxGlyphSize = 160;
constexpr std::size_t kMaxGlyphSets = 48;

int glyphIndex(char c) {
    const std::size_t i = kGlyphChars.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

constexpr eng::Color kPressedTint{0.7f, 0.7f, 0.7f, 1};
constexpr eng::Color kToggleOffTint{0.55f, 0.55f, 0.55f, 1};
constexpr eng::Color kSwitchOn = eng::Color::rgba8(76, 200, 110);
constexpr eng::Color kSwitchOff = eng::Color::rgba8(90, 90, 100);
constexpr eng::Color kFieldBack{0, 0, 0, 0.45f};
constexpr eng::Color kFieldBorder{1, 1, 1, 0.6f};
constexpr eng::Color kFieldBorderFocused = eng::Color::rgba8(120, 235, 255);

SDL_Color toSdl(eng::Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

eng::Color times(eng::Color a, eng::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A control that cannot be used is drawn grey and faded.
eng::Color greyed(eng::Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l * 0.8f, l * 0.8f, l * 0.8f, c.a * 0.6f};
}

// The look a control gives to the image on its own object: darker while pressed, grey when it
// cannot be used, dimmed while a toggle is off.
eng::Color controlTint(const eng::GameObject& o, eng::Color c) {
    if (const auto* b = o.get<eng::Button>()) {
        if (!b->interactable) return greyed(c);
        if (b->pressed()) return times(c, kPressedTint);
    }
    if (const auto* t = o.get<eng::Toggle>()) {
        if (!t->interactable) return greyed(c);
        if (!t->isOn()) return times(c, kToggleOffTint);
    }
    return c;
}

SDL_Rect toClip(const Viewport& v) {
    const int x0 = static_cast<int>(std::lround(v.x)), y0 = static_cast<int>(std::lround(v.y));
    const int x1 = static_cast<int>(std::lround(v.x + v.w)), y1 = static_cast<int>(std::lround(v.y + v.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {a.x, a.y, 0, 0};
    return r;
}

// One textured (or plain, with no texture) quad: corners top-left, top-right, bottom-right,
// bottom-left on screen with their texture coordinates.
void quad(DrawList& list, const DrawTexture& tex, const std::array<SDL_FPoint, 4>& pos, const std::array<SDL_FPoint, 4>& uv,
          SDL_Color color) {
    // An upright quad lands on whole pixels: pieces that share an edge (panel slices, the tiles
    // of a background) then share it exactly, with no seam, on every renderer.
    const bool upright = pos[0].y == pos[1].y && pos[1].x == pos[2].x && pos[2].y == pos[3].y && pos[3].x == pos[0].x;
    std::array<SDL_Vertex, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        v[i] = {pos[i], color, uv[i]};
        if (upright) v[i].position = {std::round(pos[i].x), std::round(pos[i].y)};
    }
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    list.add(tex, v.data(), 4, kIndices.data(), 6);
}

void rect(DrawList& r, const DrawTexture& tex, const SDL_FRect& d, SDL_FPoint uv0, SDL_FPoint uv1, SDL_Color color) {
    quad(r, tex, {SDL_FPoint{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}},
         {SDL_FPoint{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}}, color);
}

void fill(DrawList& r, const SDL_FRect& d, eng::Color c) {
    if (c.a <= 0 || d.w <= 0 || d.h <= 0) return;
    rect(r, {}, d, {0, 0}, {1, 1}, toSdl(c));
}

void frame(DrawList& r, const SDL_FRect& d, float t, eng::Color c) {
    fill(r, {d.x, d.y, d.w, t}, c);
    fill(r, {d.x, d.y + d.h - t, d.w, t}, c);
    fill(r, {d.x, d.y + t, t, d.h - 2 * t}, c);
    fill(r, {d.x + d.w - t, d.y + t, t, d.h - 2 * t}, c);
}

// Pixels kept at each edge of a panel sprite when it is stretched: the art table says, and a
// sprite it does not know keeps a quarter of its smaller side.
int sliceBorder(const eng::Sprite& s) {
    static const auto table = [] {
        std::unordered_map<std::string, int> t;
        for (int i = 0; i < static_cast<int>(content::ArtId::Count); ++i) {
            const content::ArtInfo& a = content::info(static_cast<content::ArtId>(i));
            t.emplace(std::string(a.name), a.sliceBorder);
        }
        return t;
    }();
    if (auto it = table.find(s.name()); it != table.end()) return it->second;
    return std::min(s.width(), s.height()) / 4;
}

// The point where a ray from the centre at `angle` (from straight up, clockwise) leaves the
// rectangle, as a fraction of it.
SDL_FPoint radialEdge(float angle, float hw, float hh) {
    const float dx = std::sin(angle), dy = -std::cos(angle);
    float t = 1e9f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    return {0.5f + dx * t / (2 * hw), 0.5f + dy * t / (2 * hh)};
}

// Says what a drawer had to do about its font, once for the drawers that follow with the same
// reason (the window, a screenshot's offscreen view).
void tellOnce(const std::string& line) {
    static std::string told;
    if (line != told) std::cerr << line << "\n";
    told = line;
}

}  // namespace

// The main camera's view in output pixels.
struct SceneDrawer::WorldView {
    float left = 0, top = 0, halfWidth = 1, halfHeight = 1;
    Viewport viewport;
    SDL_FPoint toScreen(float x, float y) const {
        return {viewport.x + (x - left) / (2 * halfWidth) * viewport.w, viewport.y + (top - y) / (2 * halfHeight) * viewport.h};
    }
    float pixelsPerUnit() const { return viewport.h / (2 * halfHeight); }
};

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, Uint32 outputFormat, const DrawOptions& options)
    : m_renderer(renderer), m_compositor(renderer, outputFormat, options.glPasses) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (options.sharedTextures && SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) != "software") {
        const int most = std::min(info.max_texture_width, info.max_texture_height);
        m_pageSize = most > 0 ? std::min(kPageSize, most) : kPageSize;
        m_maxShared = m_pageSize / 4 - 2;
        m_share = m_pageSize >= 512;
    }
    if (TTF_Init() != 0) {
        tellOnce(std::string("saucer: the font library did not start (") + TTF_GetError() + "); texts are not drawn");
        return;
    }
    m_ttf = true;
    // DejaVu Sans from the folders, in their order; then, if none opens, the system's own face.
    std::string firstFailure;  // the first face that would not open, and why
    auto openFirst = [&](const std::vector<FontFiles>& faces) -> const FontFiles* {
        for (const FontFiles& f : faces) {
            if ((m_regular = TTF_OpenFont(f.regular.c_str(), kFontOpenSize))) {
                if (!f.bold.empty()) m_bold = TTF_OpenFont(f.bold.c_str(), kFontOpenSize);
                m_fontFile = f.regular;
                return &f;
            }
            if (firstFailure.empty()) firstFailure = f.regular + " cannot be opened (" + TTF_GetError() + ")";
        }
        return nullptr;
    };
    auto why = [&] { return firstFailure.empty() ? std::string("DejaVu Sans (DejaVuSans.ttf) was not found") : firstFailure; };
    const std::vector<FontFiles> own = findAllFonts(options.fontDirs);
    if (const FontFiles* f = openFirst(own)) {
        if (f != &own.front()) tellOnce("saucer: " + why() + "; texts use " + f->regular);
        return;
    }
    if (options.systemFontFallback) {
        const std::vector<FontFiles> system = systemFonts();
        if (const FontFiles* f = openFirst(system)) {
            tellOnce("saucer: " + why() + "; texts use " + f->regular);
            return;
        }
    }
    tellOnce("saucer: no font can be opened: " + why() + (options.systemFontFallback ? ", nor a face of the system's" : "") +
             ". Install fonts-dejavu-core, or point SAUCER_FONT_DIR at a folder that holds DejaVuSans.ttf.");
}

SceneDrawer::~SceneDrawer() {
    for (auto& [key, t] : m_sprites)
        if (t.page < 0) SDL_DestroyTexture(t.handle.texture);
    for (auto& [key, t] : m_texts) SDL_DestroyTexture(t.handle.texture);
    for (Page& p : m_pages)
        if (p.texture) SDL_DestroyTexture(p.texture);
    if (m_bold) TTF_CloseFont(m_bold);
    if (m_regular) TTF_CloseFont(m_regular);
    if (m_ttf) TTF_Quit();
}

DrawStats SceneDrawer::stats() const {
    const ComposeStats& c = m_compositor.stats();
    return {m_regular != nullptr, m_fontFile, m_sprites.size(), m_texts.size(), c.cached, c.hidden, c.scaled, c.layered, c.calls, m_shared, c.layerPixels, c.glPasses};
}

std::optional<DrawTexture> SceneDrawer::onPage(const std::uint32_t* pixels, int pitch, int w, int h, bool opaque, int& page) {
    if (!m_share || w > m_maxShared || h > m_maxShared) return std::nullopt;
    std::optional<AtlasSpot> spot;
    std::size_t at = 0;
    for (; at < m_pages.size() && !spot; ++at) spot = m_pages[at].packer.place(w, h);
    if (spot) {
        --at;
    } else {
        if (m_pages.size() >= kMaxPages) return std::nullopt;
        m_pages.push_back({nullptr, AtlasPacker(m_pageSize, m_pageSize), 0});
        at = m_pages.size() - 1;
        spot = m_pages[at].packer.place(w, h);
        if (!spot) return std::nullopt;
    }
    const std::optional<DrawTexture> placed = fillSpot(at, *spot, pixels, pitch, w, h, opaque);
    if (placed) {
        ++m_pages[at].pictures;
        page = static_cast<int>(at);
    }
    return placed;
}

std::optional<DrawTexture> SceneDrawer::fillSpot(std::size_t at, const AtlasSpot& spot, const std::uint32_t* pixels, int pitch, int w,
                                                 int h, bool opaque) {
    Page& p = m_pages[at];
    if (!p.texture) {
        // Made when the first picture goes on it, as tall as its packer says.
        p.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, p.packer.width(), p.packer.height());
        if (!p.texture) {
            m_share = false;  // no more pages: every picture has its own texture from here on
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    }
    // The picture with a rim of its own edge: filtering at its edge reads what a texture of its
    // own, clamped at the edge, would give.
    std::vector<std::uint32_t>& rimmed = m_rimmed;
    rimmed.resize(static_cast<std::size_t>(spot.w) * static_cast<std::size_t>(spot.h));
    for (int y = 0; y < spot.h; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(std::clamp(y - 1, 0, h - 1)) * pitch;
        std::uint32_t* out = rimmed.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(spot.w);
        out[0] = row[0];
        std::copy(row, row + w, out + 1);
        out[w + 1] = row[w - 1];
    }
    const SDL_Rect rect{spot.x, spot.y, spot.w, spot.h};
    if (SDL_UpdateTexture(p.texture, &rect, rimmed.data(), spot.w * 4) != 0) return std::nullopt;
    ++m_shared;
    return DrawTexture{p.texture, m_nextTextureId++, opaque, {spot.x + 1, spot.y + 1, w, h}, p.packer.width(), p.packer.height()};
}

void SceneDrawer::releasePage(int page) {
    Page& p = m_pages[static_cast<std::size_t>(page)];
    if (--p.pictures == 0) p.packer.clear();  // its pixels stay until new pictures are put over them
}

void SceneDrawer::expectArt(const std::vector<eng::SpritePtr>& sprites) {
    if (!m_share || !m_pages.empty()) return;  // pictures already came as they were drawn
    std::vector<eng::SpritePtr> small;
    std::vector<std::pair<int, int>> sizes;
    for (const eng::SpritePtr& s : sprites)
        if (s && s->width() <= m_maxShared && s->height() <= m_maxShared &&
            std::none_of(small.begin(), small.end(), [&](const eng::SpritePtr& o) { return o == s; })) {
            small.push_back(s);
            sizes.emplace_back(s->width(), s->height());
        }
    AtlasLayout layout(sizes, m_pageSize, m_pageSize);
    if (layout.pages.size() > kMaxPages) return;  // more than the pages may hold: as they come
    for (AtlasPacker& packer : layout.pages) {
        packer.setHeight(std::min(m_pageSize, packer.used() + kSpareRows));
        m_pages.push_back({nullptr, std::move(packer), 0});
    }
    for (std::size_t i = 0; i < small.size(); ++i) {
        const AtlasLayout::Place& place = layout.places[i];
        if (place.page < 0) continue;
        m_reserved.emplace(small[i].get(), Reserved{small[i], place.page, place.spot});
        ++m_pages[static_cast<std::size_t>(place.page)].pictures;  // the place is kept for it
    }
}

DrawTexture SceneDrawer::spriteTexture(const eng::SpritePtr& sprite) {
    auto it = m_sprites.find(sprite.get());
    if (it != m_sprites.end() && it->second.owner.lock() != sprite) {
        letGo(it);
        it = m_sprites.end();
    }
    if (it == m_sprites.end()) {
        const eng::Bitmap& image = sprite->image();
        if (image.width <= 0 || image.height <= 0) return {};
        // The bitmap's 0xRRGGBBAA words, byte-swapped, are ABGR8888: a layout the GL renderers take
        // as it is, where RGBA8888 would be converted by SDL pixel by pixel at every upload. The
        // same pass tells whether any pixel is see-through.
        m_upload.resize(image.pixels.size());
        std::uint32_t alphas = 0xffu;
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const std::uint32_t p = image.pixels[i];
            alphas &= p;
            m_upload[i] = (p >> 24) | ((p >> 8) & 0xff00u) | ((p << 8) & 0xff0000u) | (p << 24);
        }
        // A picture with no see-through pixel hides what it covers and needs no blending.
        const bool opaque = (alphas & 0xffu) == 0xffu;
        if (const auto r = m_reserved.find(sprite.get()); r != m_reserved.end()) {
            // Its place laid out ahead, if it is still this sprite's and its picture the size
            // given; else the place is let go and the picture goes where there is room.
            const Reserved kept = r->second;
            m_reserved.erase(r);
            if (m_share && kept.owner.lock() == sprite && kept.spot.w == image.width + 2 && kept.spot.h == image.height + 2) {
                const auto at = static_cast<std::size_t>(kept.page);
                if (const std::optional<DrawTexture> shared = fillSpot(at, kept.spot, m_upload.data(), image.width, image.width, image.height, opaque))
                    return m_sprites.emplace(sprite.get(), SpriteTexture{sprite, *shared, kept.page}).first->second.handle;
            }
            releasePage(kept.page);
        }
        if (m_share && image.width <= m_maxShared && image.height <= m_maxShared) {
            int page = -1;
            if (const std::optional<DrawTexture> shared = onPage(m_upload.data(), image.width, image.width, image.height, opaque, page))
                return m_sprites.emplace(sprite.get(), SpriteTexture{sprite, *shared, page}).first->second.handle;
        }
        SDL_Texture* tex = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!tex) return {};
        SDL_UpdateTexture(tex, nullptr, m_upload.data(), image.width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        it = m_sprites.emplace(sprite.get(), SpriteTexture{sprite, {tex, m_nextTextureId++, opaque}}).first;
    }
    return it->second.handle;
}

void SceneDrawer::letGo(std::unordered_map<const eng::Sprite*, SpriteTexture>::iterator it) {
    if (it->second.page >= 0) {
        releasePage(it->second.page);
        --m_shared;
    } else {
        SDL_DestroyTexture(it->second.handle.texture);
    }
    m_sprites.erase(it);
    m_allUp = nullptr;
}

void SceneDrawer::upload(const std::vector<eng::SpritePtr>& sprites, double seconds) {
    if (m_allUp && m_allUp == sprites.data() && m_allUpCount == sprites.size()) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool allUp = true;  // so far every sprite of the list has its texture
    for (const eng::SpritePtr& s : sprites) {
        if (!s) continue;
        if (const auto it = m_sprites.find(s.get()); it != m_sprites.end() && it->second.owner.lock() == s) continue;
        if (!s->generated()) {
            allUp = false;  // still being painted: a later call makes its texture
            continue;
        }
        spriteTexture(s);
        allUp = allUp && m_sprites.count(s.get());
        if (std::chrono::steady_clock::now() >= until) return;
    }
    if (allUp) {
        m_allUp = sprites.data();
        m_allUpCount = sprites.size();
    }
}

const SceneDrawer::TextTexture* SceneDrawer::textTexture(const std::string& text, int pixelSize, bool bold, int align,
                                                         int wrapWidth) {
    if (!m_regular || text.empty() || pixelSize <= 0) return nullptr;
    // Rendered white and tinted when drawn, so a fading text reuses one texture.
    std::string key = text;
    key += '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(align) + ":" + std::to_string(wrapWidth);
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        TTF_Font* font = bold && m_bold ? m_bold : m_regular;
        TTF_SetFontSize(font, pixelSize);
        TTF_SetFontWrappedAlign(font, align);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(std::max(wrapWidth, 0)));
        if (!surface) return nullptr;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, surface);
        TextTexture t{{tex, m_nextTextureId++, false}, surface->w, surface->h, 0};
        SDL_FreeSurface(surface);
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        it = m_texts.emplace(std::move(key), t).first;
    }
    it->second.lastDraw = m_draw;
    return &it->second;
}

const SceneDrawer::GlyphSet* SceneDrawer::glyphSet(const std::string& text, int pixelSize, bool bold) {
    if (!m_share || !m_regular || text.empty() || pixelSize < kMinGlyphSize || pixelSize > kMaxGlyphSize) return nullptr;
    for (char c : text)
        if (glyphIndex(c) < 0) return nullptr;
    TTF_Font* font = bold && m_bold ? m_bold : m_regular;
    const int key = pixelSize * 2 + (font == m_bold ? 1 : 0);
    auto it = m_glyphSets.find(key);
    if (it == m_glyphSets.end()) {
        if (m_glyphSets.size() >= kMaxGlyphSets) return nullptr;
        it = m_glyphSets.emplace(key, GlyphSet{}).first;
        it->second.usable = makeGlyphs(it->second, font, pixelSize);
    }
    return it->second.usable ? &it->second : nullptr;
}

bool SceneDrawer::makeGlyphs(GlyphSet& set, TTF_Font* font, int pixelSize) {
    TTF_SetFontSize(font, pixelSize);
    const SDL_Color white{255, 255, 255, 255};
    // Rendered as a text of one character is, so each is the very pixels a whole text has there.
    std::array<SDL_Surface*, kGlyphCount> cells{};
    auto freeCells = [&] {
        for (SDL_Surface*& c : cells) {
            if (c) SDL_FreeSurface(c);
            c = nullptr;
        }
    };
    int total = 0;
    for (std::size_t i = 0; i < kGlyphCount; ++i) {
        const char one[2] = {kGlyphChars[i], 0};
        cells[i] = TTF_RenderUTF8_Blended_Wrapped(font, one, white, 0);
        if (!cells[i] || cells[i]->format->format != SDL_PIXELFORMAT_ARGB8888 || cells[i]->h != cells[0]->h) {
            freeCells();
            return false;
        }
        set.glyphs[i].width = cells[i]->w;
        total += cells[i]->w;
    }
    set.height = cells[0]->h;
    // The font must lay the characters side by side, each at its neighbour's advance: no pair
    // kerned, no advance on a fraction of a pixel that a longer text would add up differently.
    std::string pairs;
    int pairsWidth = 0;
    for (std::size_t i = 0; i < kGlyphCount; ++i)
        for (std::size_t j = 0; j < kGlyphCount; ++j) {
            const char two[3] = {kGlyphChars[i], kGlyphChars[j], 0};
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, two, &w, &h) != 0 || w != set.glyphs[i].width + set.glyphs[j].width) {
                freeCells();
                return false;
            }
            pairs += two;
            pairsWidth += w;
        }
    int w = 0, h = 0;
    bool sideBySide = TTF_SizeUTF8(font, pairs.c_str(), &w, &h) == 0 && w == pairsWidth;
    // And all of them in one text has, pixel for pixel, each cell where it lies side by side.
    SDL_Surface* all = sideBySide ? TTF_RenderUTF8_Blended_Wrapped(font, std::string(kGlyphChars).c_str(), white, 0) : nullptr;
    sideBySide = all && all->format->format == SDL_PIXELFORMAT_ARGB8888 && all->w == total && all->h == set.height;
    for (std::size_t i = 0, x = 0; sideBySide && i < kGlyphCount; x += static_cast<std::size_t>(cells[i++]->w))
        for (int y = 0; sideBySide && y < set.height; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(all->pixels) + y * all->pitch) + x;
            const auto* c = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(cells[i]->pixels) + y * cells[i]->pitch);
            sideBySide = std::equal(c, c + cells[i]->w, a);
        }
    if (all) SDL_FreeSurface(all);
    // Onto the pages, in their layout (the surfaces' 0xAARRGGBB words as ABGR8888).
    std::vector<std::uint32_t> abgr;
    for (std::size_t i = 0; sideBySide && i < kGlyphCount; ++i) {
        const SDL_Surface* c = cells[i];
        abgr.resize(static_cast<std::size_t>(c->w) * static_cast<std::size_t>(c->h));
        for (int y = 0; y < c->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
            for (int x = 0; x < c->w; ++x) {
                const std::uint32_t p = row[x];
                abgr[static_cast<std::size_t>(y * c->w + x)] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            }
        }
        int page = -1;
        const std::optional<DrawTexture> placed = onPage(abgr.data(), c->w, c->w, c->h, false, page);
        sideBySide = placed.has_value();
        if (placed) set.glyphs[i].handle = *placed;
    }
    freeCells();
    return sideBySide;
}

SceneDrawer::Line SceneDrawer::line(const std::string& text, int pixelSize, bool bold, int align) {
    if (const GlyphSet* glyphs = glyphSet(text, pixelSize, bold)) {
        int width = 0;
        for (char c : text) width += glyphs->glyphs[static_cast<std::size_t>(glyphIndex(c))].width;
        return {glyphs, nullptr, width, glyphs->height};
    }
    const TextTexture* tex = textTexture(text, pixelSize, bold, align, 0);
    if (!tex) return {};
    return {nullptr, tex, tex->width, tex->height};
}

void SceneDrawer::drawLine(const Line& l, const std::string& text, float x, float y, SDL_Color color) {
    const float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
    if (l.texture) {
        rect(m_list, l.texture->handle, {x, y, w, h}, {0, 0}, {1, 1}, color);
        return;
    }
    // Each character at its advance from the whole pixel the text starts on, as one texture of
    // the whole text would show it.
    float at = std::round(x);
    const float top = std::round(y);
    for (char c : text) {
        const Glyph& g = l.glyphs->glyphs[static_cast<std::size_t>(glyphIndex(c))];
        const float gw = static_cast<float>(g.width);
        rect(m_list, g.handle, {at, top, gw, h}, {0, 0}, {1, 1}, color);
        at += gw;
    }
}

void SceneDrawer::evict() {
    for (auto it = m_reserved.begin(); it != m_reserved.end();) {
        if (it->second.owner.expired()) {
            releasePage(it->second.page);
            it = m_reserved.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_sprites.begin(); it != m_sprites.end();) {
        if (it->second.owner.expired()) {
            const auto gone = it++;
            letGo(gone);
        } else {
            ++it;
        }
    }
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_draw - it->second.lastDraw > kTextKeepDraws) {
            SDL_DestroyTexture(it->second.handle.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneDrawer::draw(eng::Scene& scene, int outputWidth, int outputHeight, double seconds) {
    ++m_draw;
    m_list.clear();

    drawWorld(scene, outputWidth, outputHeight);

    const Viewport ui = uiViewport(outputWidth, outputHeight);
    m_clip = toClip(ui);
    m_list.setClip(&m_clip);
    for (eng::Widget* w : eng::UiInput::drawOrder(scene)) drawWidget(*w, ui, seconds);
    m_list.setClip(nullptr);
    m_compositor.present(m_list, outputWidth, outputHeight);
    evict();
}

void SceneDrawer::drawOverlay(const std::string& line, int outputWidth, int outputHeight) {
    const Viewport ui = uiViewport(outputWidth, outputHeight);
    const float s = ui.w / eng::kUiWidth;
    const TextTexture* tex = textTexture(line, std::clamp(static_cast<int>(std::lround(28 * s)), 10, 400), true,
                                         TTF_WRAPPED_ALIGN_LEFT, 0);
    if (!tex) return;
    const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    const eng::Rect box = statsOverlayBox({w / s, h / s});
    const float x = std::round(ui.x + box.x * s), y = std::round(ui.y + box.y * s);
    const float pad = std::round((box.w * s - w) / 2);
    m_list.setClip(nullptr);
    fill(m_list, {x, y, w + 2 * pad, h + 2 * pad}, {0, 0, 0, 0.6f});
    rect(m_list, tex->handle, {x + pad, y + pad, w, h}, {0, 0}, {1, 1}, toSdl({0.6f, 1, 0.6f, 1}));
    m_compositor.drawOver(m_list);
}

// --- the world ---------------------------------------------------------------------------------

void SceneDrawer::drawWorld(eng::Scene& scene, int outputWidth, int outputHeight) {
    const eng::GameObject* camObj = scene.findWithTag("MainCamera");
    const eng::Camera* cam = camObj ? camObj->get<eng::Camera>() : nullptr;
    if (!cam || !cam->isActiveAndEnabled()) return;

    WorldView view;
    view.viewport = letterbox(outputWidth, outputHeight, cam->aspect);
    view.halfHeight = cam->orthographicSize > 0 ? cam->orthographicSize : 1;
    view.halfWidth = view.halfHeight * (cam->aspect > 0 ? cam->aspect : 1);
    const eng::Vec3 c = camObj->position();
    view.left = c.x - view.halfWidth;
    view.top = c.y + view.halfHeight;

    m_clip = toClip(view.viewport);
    m_list.setClip(&m_clip);
    fill(m_list, {view.viewport.x, view.viewport.y, view.viewport.w, view.viewport.h},
         {cam->background.r, cam->background.g, cam->background.b, 1});

    // Sprites and world texts in one order: sorting layer, order in layer, then the farther first,
    // then the order they were made.
    struct Item {
        int layer, order;
        float z;
        std::size_t made;
        const eng::SpriteRenderer* sprite;
        const eng::TextRenderer* text;
    };
    std::vector<Item> items;
    std::size_t made = 0;
    for (const eng::SpriteRenderer* r : scene.findAll<eng::SpriteRenderer>())
        if (r->isActiveAndEnabled() && r->sprite && r->color.a > 0)
            items.push_back({r->sortingLayer, r->sortingOrder, r->gameObject().position().z, made++, r, nullptr});
    for (const eng::TextRenderer* t : scene.findAll<eng::TextRenderer>())
        if (t->isActiveAndEnabled() && !t->text.empty() && t->color.a > 0)
            items.push_back({t->sortingLayer, t->sortingOrder, t->gameObject().position().z, made++, nullptr, t});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.made < b.made;
    });
    for (const Item& i : items) {
        if (i.sprite) drawSprite(*i.sprite, view);
        else drawWorldText(*i.text, view);
    }
}

void SceneDrawer::drawSprite(const eng::SpriteRenderer& r, const WorldView& view) {
    const DrawTexture tex = spriteTexture(r.sprite);
    if (!tex.texture) return;
    const eng::Sprite& s = *r.sprite;
    const eng::Vec2 own = s.worldSize();
    const eng::Vec2 size{r.size.x != 0 ? r.size.x : own.x, r.size.y != 0 ? r.size.y : own.y};
    const float x0 = -s.pivot().x * size.x, y0 = -s.pivot().y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;

    const eng::GameObject& o = r.gameObject();
    const eng::Vec3 pos = o.position();
    const eng::Vec2 scale = o.lossyScale();
    const float rot = o.rotation();
    // Flips mirror the sprite about its pivot, then the object's scale (negative mirrors too),
    // rotation and position place it.
    auto toScreen = [&](float lx, float ly) {
        const eng::Vec2 local{(r.flipX ? -lx : lx) * scale.x, (r.flipY ? -ly : ly) * scale.y};
        const eng::Vec2 w = eng::rotated(local, rot);
        return view.toScreen(pos.x + w.x, pos.y + w.y);
    };
    const SDL_Color color = toSdl(r.color);
    auto piece = [&](float ax, float ay, float bx, float by, SDL_FPoint uv0, SDL_FPoint uv1) {
        // (ax, by) is the top-left of the piece in local units (y up), uv0 its texture point.
        quad(m_list, tex, {toScreen(ax, by), toScreen(bx, by), toScreen(bx, ay), toScreen(ax, ay)},
             {SDL_FPoint{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}}, color);
    };

    if (!r.tiled) {
        piece(x0, y0, x1, y1, {0, 0}, {1, 1});
        return;
    }
    // Tiled: the texture repeats at the sprite's own size, shifted by the texture offset (in
    // texture widths and heights), so moving the offset scrolls it with no seam.
    const float tw = own.x > 0 ? own.x : size.x, th = own.y > 0 ? own.y : size.y;
    const float u0 = r.textureOffset.x, u1 = u0 + size.x / tw;
    const float v0 = r.textureOffset.y, v1 = v0 + size.y / th;  // from the bottom up
    const float ubase = std::floor(u0), vbase = std::floor(v0);
    for (std::size_t i = 0; i < kMaxTiles; ++i) {
        const float cu0 = std::max(u0, ubase + static_cast<float>(i)), cu1 = std::min(u1, ubase + static_cast<float>(i) + 1);
        if (cu0 >= u1) break;
        if (cu1 <= cu0) continue;
        for (std::size_t j = 0; j < kMaxTiles; ++j) {
            const float cv0 = std::max(v0, vbase + static_cast<float>(j)), cv1 = std::min(v1, vbase + static_cast<float>(j) + 1);
            if (cv0 >= v1) break;
            if (cv1 <= cv0) continue;
            const float cell = ubase + static_cast<float>(i), row = vbase + static_cast<float>(j);
            piece(x0 + (cu0 - u0) * tw, y0 + (cv0 - v0) * th, x0 + (cu1 - u0) * tw, y0 + (cv1 - v0) * th,
                  {cu0 - cell, 1 - (cv1 - row)}, {cu1 - cell, 1 - (cv0 - row)});
        }
    }
}

void SceneDrawer::drawWorldText(const eng::TextRenderer& t, const WorldView& view) {
    const eng::GameObject& o = t.gameObject();
    const eng::Vec2 scale = o.lossyScale();
    const float capPixels = t.size * std::fabs(scale.y) * view.pixelsPerUnit();
    const int px = static_cast<int>(std::lround(capPixels / kCapHeight));
    const Line l = line(t.text, std::clamp(px, 1, 400), t.bold, TTF_WRAPPED_ALIGN_CENTER);
    if (!l) return;
    const eng::Vec3 pos = o.position();
    const SDL_FPoint c = view.toScreen(pos.x, pos.y);
    const float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
    drawLine(l, t.text, c.x - w / 2, c.y - h / 2, toSdl(t.color));
}

// --- the UI ------------------------------------------------------------------------------------

void SceneDrawer::drawWidget(eng::Widget& w, const Viewport& ui, double seconds) {
    const float s = ui.w / eng::kUiWidth;  // output pixels per reference pixel
    const eng::Rect r = w.gameObject().worldRect();
    const SDL_FRect dst{ui.x + r.x * s, ui.y + r.y * s, r.w * s, r.h * s};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (const auto* image = dynamic_cast<const eng::Image*>(&w)) drawImage(*image, dst, s);
    else if (const auto* text = dynamic_cast<const eng::Text*>(&w)) drawText(*text, dst, s);
    else if (const auto* toggle = dynamic_cast<const eng::Toggle*>(&w)) drawToggle(*toggle, dst);
    else if (const auto* field = dynamic_cast<const eng::InputField*>(&w)) drawInputField(*field, dst, ui, seconds);
    // A button has no look of its own: it tints the image on its object.
}

void SceneDrawer::drawImage(const eng::Image& image, const SDL_FRect& dst, float scale) {
    const eng::Color tint = controlTint(image.gameObject(), image.color);
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (tint.a <= 0 || amount <= 0) return;
    const SDL_Color color = toSdl(tint);
    const DrawTexture tex = image.sprite ? spriteTexture(image.sprite) : DrawTexture{};
    if (image.sprite && !tex.texture) return;

    if (image.fillMethod == eng::FillMethod::Radial && amount < 1) {
        // Clockwise from the top, as a clock's hand sweeps: a fan of triangles from the centre
        // through the rectangle's corners that lie inside the swept angle.
        const float end = amount * 2 * kPi;
        const float corner = std::atan2(dst.w, dst.h);
        std::vector<float> angles{0};
        for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
            if (a < end) angles.push_back(a);
        angles.push_back(end);
        std::vector<SDL_Vertex> v;
        v.push_back({{dst.x + dst.w / 2, dst.y + dst.h / 2}, color, {0.5f, 0.5f}});
        for (float a : angles) {
            const SDL_FPoint f = radialEdge(a, dst.w / 2, dst.h / 2);
            v.push_back({{dst.x + f.x * dst.w, dst.y + f.y * dst.h}, color, f});
        }
        std::vector<int> idx;
        for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        m_list.add(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        return;
    }

    // Horizontal fills grow from the left, vertical ones from the bottom.
    SDL_FRect d = dst;
    SDL_FPoint uv0{0, 0}, uv1{1, 1};
    if (amount < 1 && image.fillMethod == eng::FillMethod::Horizontal) {
        d.w *= amount;
        uv1.x = amount;
    } else if (amount < 1 && image.fillMethod == eng::FillMethod::Vertical) {
        d.y += d.h * (1 - amount);
        d.h *= amount;
        uv0.y = 1 - amount;
    }

    if (!tex.texture) {
        rect(m_list, {}, d, uv0, uv1, color);
        return;
    }
    const int border = image.sliced ? sliceBorder(*image.sprite) : 0;
    if (border <= 0) {
        rect(m_list, tex, d, uv0, uv1, color);
        return;
    }
    // A panel: the corners keep their size, the edges stretch one way, the middle both. A filled
    // panel (a gauge bar) is a shorter panel, so its rounded ends stay.
    const float tw = static_cast<float>(image.sprite->width()), th = static_cast<float>(image.sprite->height());
    const float bu = std::min(static_cast<float>(border), tw / 2) / tw, bv = std::min(static_cast<float>(border), th / 2) / th;
    const float bx = std::min(static_cast<float>(border) * scale, d.w / 2), by = std::min(static_cast<float>(border) * scale, d.h / 2);
    const std::array<float, 4> xs{d.x, d.x + bx, d.x + d.w - bx, d.x + d.w};
    const std::array<float, 4> ys{d.y, d.y + by, d.y + d.h - by, d.y + d.h};
    const std::array<float, 4> us{0, bu, 1 - bu, 1};
    const std::array<float, 4> vs{0, bv, 1 - bv, 1};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            const SDL_FRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.w <= 0 || cell.h <= 0) continue;
            rect(m_list, tex, cell, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        }
}

void SceneDrawer::drawText(const eng::Text& text, const SDL_FRect& dst, float scale) {
    if (text.text.empty() || text.color.a <= 0) return;
    const int px = std::clamp(static_cast<int>(std::lround(text.fontSize * scale)), 1, 400);
    const int align = text.align == eng::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                      : text.align == eng::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER;
    Line l;
    if (text.oneLine || text.text.find_first_of(" \n") == std::string::npos) {
        // One line: drawn unwrapped, and smaller until it fits its box (each size is cached, so a
        // text that stays the same costs two look-ups a frame).
        int size = px;
        l = line(text.text, size, text.bold, align);
        for (int tries = 0; l && static_cast<float>(l.width) > dst.w && size > 1 && tries < 4; ++tries) {
            size = std::max(1, std::min(size - 1, static_cast<int>(static_cast<float>(size) * dst.w / static_cast<float>(l.width))));
            l = line(text.text, size, text.bold, align);
        }
    } else if (const TextTexture* tex = textTexture(text.text, px, text.bold, align, std::max(1, static_cast<int>(dst.w)))) {
        l = {nullptr, tex, tex->width, tex->height};
    }
    if (!l) return;
    const float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
    float x = dst.x + (dst.w - w) / 2;
    if (text.align == eng::TextAlign::Left) x = dst.x;
    if (text.align == eng::TextAlign::Right) x = dst.x + dst.w - w;
    const float y = dst.y + (dst.h - h) / 2;
    drawLine(l, text.text, x, y, toSdl(text.color));
}

void SceneDrawer::drawToggle(const eng::Toggle& toggle, const SDL_FRect& dst) {
    if (toggle.gameObject().get<eng::Image>()) return;  // its image shows the state (dimmed when off)
    // No image of its own: a switch, its knob to the right and green when on.
    eng::Color track = toggle.isOn() ? kSwitchOn : kSwitchOff;
    eng::Color knob{1, 1, 1, 1};
    if (!toggle.interactable) {
        track = greyed(track);
        knob = greyed(knob);
    }
    fill(m_list, dst, track);
    const float pad = std::max(2.0f, dst.h * 0.12f);
    const float k = dst.h - 2 * pad;
    const float kx = toggle.isOn() ? dst.x + dst.w - pad - k : dst.x + pad;
    fill(m_list, {kx, dst.y + pad, k, k}, knob);
}

void SceneDrawer::drawInputField(const eng::InputField& field, const SDL_FRect& dst, const Viewport& ui, double seconds) {
    (void)ui;
    const float line = std::max(1.0f, std::round(dst.h * 0.04f));
    if (!field.gameObject().get<eng::Image>()) {
        fill(m_list, dst, field.interactable ? kFieldBack : greyed(kFieldBack));
        frame(m_list, dst, line, field.focused() ? kFieldBorderFocused : kFieldBorder);
    }
    // The text sits left in the box and is cut at its edges; the caret follows it.
    const float pad = dst.h * 0.25f;
    const SDL_Rect inner = intersect(
        m_clip, SDL_Rect{static_cast<int>(dst.x + pad / 2), static_cast<int>(dst.y), static_cast<int>(dst.w - pad), static_cast<int>(dst.h)});
    m_list.setClip(&inner);
    float caretX = dst.x + pad;
    const int px = std::clamp(static_cast<int>(std::lround(dst.h * 0.5f)), 1, 400);
    if (const TextTexture* tex = textTexture(field.text, px, false, TTF_WRAPPED_ALIGN_LEFT, 0)) {
        const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
        // A text wider than the box shows its end, where the typing is.
        const float x = std::min(dst.x + pad, dst.x + dst.w - pad - w);
        rect(m_list, tex->handle, {x, dst.y + (dst.h - h) / 2, w, h}, {0, 0}, {1, 1},
             toSdl(field.interactable ? eng::Color{1, 1, 1, 1} : greyed({1, 1, 1, 1})));
        caretX = x + w;
    }
    if (field.focused() && std::fmod(seconds, 1.0) < 0.5)
        fill(m_list, {caretX + line, dst.y + dst.h * 0.2f, std::max(2.0f, line), dst.h * 0.6f}, {1, 1, 1, 1});
    m_list.setClip(&m_clip);
}

}  // namespace sdl
