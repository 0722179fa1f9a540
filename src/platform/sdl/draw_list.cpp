#include "platform/sdl/draw_list.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace sdl {

namespace {

constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
// A piece hides what lies under it only if it is this big (a fraction of the output): the few
// large covers are what pay, and the test stays short.
constexpr int kCoverFraction = 64;
constexpr std::size_t kMaxCovers = 6;
// A run of unchanged pieces is kept in a texture only if drawing it costs more than copying the
// texture: this many screens of pixels.
constexpr double kKeepScreens = 1.5;
constexpr double kExtendScreens = 0.25;  // more unchanged pieces drawn onto a kept texture
// A piece is drawn from a copy at its drawn size if it spans this share of the output each way
// (its size is then known to a few pixels in a thousand from its corners), and the copy is no
// bigger than this many screens (a background at the output's size, not a panel's stretched middle).
constexpr int kScaledShare = 4;
constexpr double kMaxCopyScreens = 1.25;
constexpr std::uint64_t kCopyKeepFrames = 120;  // an unused copy is let go after this many frames
constexpr std::size_t kMaxCopies = 16;          // sizes asked for (a piece that grows asks for many)
// See-through pieces go into one layer if each covers this share of the output at least.
constexpr int kLayerShare = 2;
// The layer is laid only where it shows, in blocks of this many pixels a side: the middle of an
// edge glow and the gaps between streaks cost nothing. Thinner bands would blend fewer pixels, but
// a GL rasterizer that works in tiles pays more for many thin quads than it saves.
constexpr int kLayerBand = 16;
constexpr int kLayerColumn = 16;

// Into the layer: the colour a normal blend would add, already times its alpha, and the alpha the
// layer hides the frame by. Over the frame: that premultiplied colour plus what shows through.
// Two pieces through the layer give the frame the pixels they give it one after the other.
const SDL_BlendMode kIntoLayer =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
const SDL_BlendMode kLayerOver =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

std::uint64_t mix(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
    return h;
}

// Whether the covers from `first` on hide all of `r` between them: what one leaves uncovered (up to
// four strips) must be hidden by the ones after it. The tiles of a scrolling background cover the
// view only together.
bool covered(const SDL_Rect& r, const std::vector<SDL_Rect>& covers, std::size_t first) {
    if (r.w <= 0 || r.h <= 0) return true;
    for (std::size_t i = first; i < covers.size(); ++i) {
        SDL_Rect in{};
        if (!SDL_IntersectRect(&r, &covers[i], &in)) continue;
        const SDL_Rect strips[4] = {
            {r.x, r.y, r.w, in.y - r.y},                               // above
            {r.x, in.y + in.h, r.w, r.y + r.h - (in.y + in.h)},        // below
            {r.x, in.y, in.x - r.x, in.h},                             // left
            {in.x + in.w, in.y, r.x + r.w - (in.x + in.w), in.h},      // right
        };
        for (const SDL_Rect& strip : strips)
            if (!covered(strip, covers, i + 1)) return false;
        return true;
    }
    return false;
}

bool sameClip(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

void DrawList::setClip(const SDL_Rect* clip) { m_clip = clip ? *clip : SDL_Rect{0, 0, -1, -1}; }

void DrawList::clear() {
    m_pieces.clear();
    m_vertices.clear();
    m_indices.clear();
    m_clip = {0, 0, -1, -1};
}

void DrawList::add(const DrawTexture& tex, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount) {
    SDL_Texture* texture = tex.texture;
    const std::uint64_t textureId = tex.id;
    if (vertexCount <= 0 || indexCount <= 0) return;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    bool solid = true;
    for (int i = 0; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
        solid = solid && vertices[i].color.a == 255;
    }
    const int bx = static_cast<int>(std::floor(x0)), by = static_cast<int>(std::floor(y0));
    SDL_Rect bounds{bx, by, static_cast<int>(std::ceil(x1)) - bx, static_cast<int>(std::ceil(y1)) - by};
    if (m_clip.w >= 0 && !SDL_IntersectRect(&bounds, &m_clip, &bounds)) return;  // wholly outside its clip
    if (bounds.w <= 0 || bounds.h <= 0) return;

    const SDL_Vertex* v = vertices;
    const bool upright = vertexCount == 4 && indexCount == 6 && std::equal(indices, indices + 6, kQuadIndices.begin()) &&
                         v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                         v[0].position.x == std::floor(v[0].position.x) && v[0].position.y == std::floor(v[0].position.y) &&
                         v[2].position.x == std::floor(v[2].position.x) && v[2].position.y == std::floor(v[2].position.y);

    std::uint64_t h = 14695981039346656037ull;
    h = mix(h, &textureId, sizeof textureId);
    h = mix(h, &m_clip, sizeof m_clip);
    h = mix(h, vertices, sizeof(SDL_Vertex) * static_cast<std::size_t>(vertexCount));
    h = mix(h, indices, sizeof(int) * static_cast<std::size_t>(indexCount));

    // Where the picture lies in a shared texture: exact sums for a texture whose sides are powers of two.
    const bool shared = texture && tex.part.w > 0 && tex.textureWidth > 0 && tex.textureHeight > 0;
    const float tw = shared ? static_cast<float>(tex.textureWidth) : 1, th = shared ? static_cast<float>(tex.textureHeight) : 1;
    m_pieces.push_back({texture, textureId, static_cast<int>(m_vertices.size()), vertexCount,
                        static_cast<int>(m_indices.size()), indexCount, m_clip, solid && (!texture || tex.opaque),
                        upright, bounds, h, shared ? tex.part : SDL_Rect{0, 0, 0, 0},
                        shared ? static_cast<float>(tex.part.x) / tw : 0, shared ? static_cast<float>(tex.part.y) / th : 0,
                        shared ? static_cast<float>(tex.part.w) / tw : 1, shared ? static_cast<float>(tex.part.h) / th : 1});
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    m_indices.insert(m_indices.end(), indices, indices + indexCount);
}

Compositor::Compositor(SDL_Renderer* renderer, Uint32 outputFormat, bool glPasses)
    : m_renderer(renderer), m_format(outputFormat) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // The software renderer samples every triangle nearest already: a copy would only cost there.
        m_copies = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 && std::strcmp(info.name, "software") != 0;
        m_maxTexture = std::min(info.max_texture_width, info.max_texture_height);
        if (m_maxTexture <= 0) m_maxTexture = 4096;
    }
    if (glPasses) m_gl = GlDrawer::create(renderer);
}

Compositor::~Compositor() {
    forget();
    for (Scaled& c : m_scaled) {
        release(c.picture);
        if (c.copy) SDL_DestroyTexture(c.copy);
    }
}

void Compositor::release(GlDrawer::Picture& picture) {
    if (m_gl) m_gl->release(picture);
}

void Compositor::adopt(GlDrawer::Picture& picture, int width, int height) {
    if (!m_gl || m_gl->failed()) return;
    m_readback.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_readback.data(), width * 4) != 0 ||
        !m_gl->upload(picture, m_readback.data(), width, height))
        release(picture);
}

bool Compositor::glDraw(const GlDrawer::Picture& picture, const SDL_Vertex* vertices, int quads, GlDrawer::Blend blend,
                        const SDL_Rect* clip) {
    if (!m_toWindow || !m_gl || m_gl->failed() || !picture.texture) return false;
    if (!m_gl->draw(picture, vertices, quads, blend, clip, m_outputWidth, m_outputHeight)) return false;
    ++m_stats.glPasses;
    return true;
}

void Compositor::forget() {
    release(m_keptPicture);
    release(m_layerPicture);
    if (m_kept) SDL_DestroyTexture(m_kept);
    m_kept = nullptr;
    m_keptCount = 0;
    m_lastPrefix.clear();
    if (m_layer) SDL_DestroyTexture(m_layer);
    m_layer = nullptr;
    m_layerValid = false;
}

SDL_Texture* Compositor::scaledCopy(const DrawList::Piece& p, const DrawList& list, int outputWidth, int outputHeight) {
    const SDL_Vertex& a = list.m_vertices[static_cast<std::size_t>(p.firstVertex)];
    const SDL_Vertex& b = list.m_vertices[static_cast<std::size_t>(p.firstVertex + 2)];
    const float du = std::fabs(b.tex_coord.x - a.tex_coord.x), dv = std::fabs(b.tex_coord.y - a.tex_coord.y);
    if (du <= 0 || dv <= 0) return nullptr;
    // The whole texture at the scale the piece shows its part of it.
    const float fw = (b.position.x - a.position.x) / du, fh = (b.position.y - a.position.y) / dv;
    if (!(fw >= 1 && fh >= 1 && fw <= static_cast<float>(m_maxTexture) && fh <= static_cast<float>(m_maxTexture))) return nullptr;
    if (static_cast<double>(fw) * fh > kMaxCopyScreens * outputWidth * outputHeight) return nullptr;  // a panel's stretched middle
    const int w = static_cast<int>(std::lround(fw)), h = static_cast<int>(std::lround(fh));
    // Pieces of one texture at one scale (the tiles of a background) find the same copy, though the
    // rounding of their corners makes their sizes differ by a pixel or two.
    auto near = [](int x, int y) { return std::abs(x - y) <= std::max(2, y / 200); };
    Scaled* found = nullptr;
    for (Scaled& c : m_scaled)
        if (c.sourceId == p.textureId && near(w, c.width) && near(h, c.height)) found = &c;
    if (!found) {
        if (m_scaled.size() < kMaxCopies) m_scaled.push_back({p.textureId, w, h, nullptr, m_frame, {}});
        return nullptr;
    }
    const bool asked = found->lastFrame + 1 >= m_frame;
    found->lastFrame = m_frame;
    if (found->copy || !asked) return found->copy;

    // Asked for two frames in a row: made once, the source filtered as it is when drawn directly.
    SDL_Texture* copy = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, found->width, found->height);
    if (!copy) {
        m_copies = false;
        return nullptr;
    }
    if (SDL_SetRenderTarget(m_renderer, copy) != 0) {
        SDL_DestroyTexture(copy);
        m_copies = false;
        return nullptr;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);  // the texels as they are, their alpha too
    SDL_RenderCopy(m_renderer, p.texture, p.part.w > 0 ? &p.part : nullptr, nullptr);
    adopt(found->picture, found->width, found->height);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    found->copy = copy;
    return copy;
}

void Compositor::chooseTextures(const DrawList& list, std::size_t from, std::size_t to, int outputWidth,
                                int outputHeight) {
    for (std::size_t i = from; i < to; ++i) {
        const DrawList::Piece& p = list.m_pieces[i];
        m_use[i] = p.texture;
        if (!m_copies || m_hidden[i] || !p.texture || !p.upright || p.bounds.w * kScaledShare < outputWidth ||
            p.bounds.h * kScaledShare < outputHeight)
            continue;
        if (SDL_Texture* copy = scaledCopy(p, list, outputWidth, outputHeight)) {
            m_use[i] = copy;
            ++m_stats.scaled;
        }
    }
}

void Compositor::dropOldCopies(int outputWidth, int outputHeight) {
    // Copies no piece has asked for in a while are let go, and so are ones too big for the output
    // (it was made smaller).
    const double screen = static_cast<double>(outputWidth) * outputHeight;
    m_scaled.erase(std::remove_if(m_scaled.begin(), m_scaled.end(),
                                  [&](Scaled& c) {
                                      const bool drop = c.lastFrame + kCopyKeepFrames < m_frame ||
                                                        static_cast<double>(c.width) * c.height > kMaxCopyScreens * screen;
                                      if (drop) release(c.picture);
                                      if (drop && c.copy) SDL_DestroyTexture(c.copy);
                                      return drop;
                                  }),
                   m_scaled.end());
}

std::pair<std::size_t, std::size_t> Compositor::layerRun(const DrawList& list, std::size_t from, std::size_t to,
                                                         int outputWidth, int outputHeight) const {
    const long long big = static_cast<long long>(outputWidth) * outputHeight / kLayerShare;
    auto fits = [&](const DrawList::Piece& p) {
        return !p.opaque && p.upright && static_cast<long long>(p.bounds.w) * p.bounds.h >= big;
    };
    std::size_t i = from;
    while (i < to) {
        if (m_hidden[i] || !fits(list.m_pieces[i])) {
            ++i;
            continue;
        }
        std::size_t end = i, count = 0;
        while (end < to && (m_hidden[end] || fits(list.m_pieces[end]))) count += !m_hidden[end++];
        if (count >= 2) return {i, end};
        i = end;
    }
    return {to, to};
}

bool Compositor::compose(const DrawList& list, std::size_t first, std::size_t end, int outputWidth, int outputHeight) {
    if (m_layersFailed) return false;
    if (m_layer && (m_layerWidth != outputWidth || m_layerHeight != outputHeight)) {
        release(m_layerPicture);
        SDL_DestroyTexture(m_layer);
        m_layer = nullptr;
    }
    if (!m_layer) {
        m_layerWidth = outputWidth;
        m_layerHeight = outputHeight;
        m_layer = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputWidth, outputHeight);
        if (!m_layer || SDL_SetTextureBlendMode(m_layer, kLayerOver) != 0 ||
            SDL_SetRenderDrawBlendMode(m_renderer, kIntoLayer) != 0) {
            m_layersFailed = true;  // no custom blending here: the pieces are drawn one by one
            return false;
        }
    }
    if (SDL_SetRenderTarget(m_renderer, m_layer) != 0) {
        m_layersFailed = true;
        return false;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    for (std::size_t i = first; i < end; ++i) {
        if (m_hidden[i]) continue;
        const DrawList::Piece& p = list.m_pieces[i];
        SDL_RenderSetClipRect(m_renderer, p.clip.w >= 0 ? &p.clip : nullptr);
        if (m_use[i]) SDL_SetTextureBlendMode(m_use[i], kIntoLayer);
        else SDL_SetRenderDrawBlendMode(m_renderer, kIntoLayer);
        m_batchVertices.clear();
        appendVertices(list, i, m_batchVertices);
        SDL_RenderGeometry(m_renderer, m_use[i], m_batchVertices.data(), p.vertexCount, list.m_indices.data() + p.firstIndex,
                           p.indexCount);
        ++m_stats.calls;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // The layer's pixels, read back once to find where it shows, are the picture our GL pass lays.
    if (!findShownParts(outputWidth, outputHeight) || !m_gl || !m_gl->upload(m_layerPicture, m_readback.data(), outputWidth, outputHeight))
        release(m_layerPicture);
    SDL_SetRenderTarget(m_renderer, nullptr);
    return true;
}

bool Compositor::findShownParts(int outputWidth, int outputHeight) {
    m_layerVertices.clear();
    m_layerIndices.clear();
    m_layerPixels = 0;
    m_readback.resize(static_cast<std::size_t>(outputWidth) * static_cast<std::size_t>(outputHeight));
    const SDL_Color white{255, 255, 255, 255};
    auto add = [&](int x0, int y0, int x1, int y1) {
        const int base = static_cast<int>(m_layerVertices.size());
        const float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
        const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
        const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
        m_layerVertices.push_back({{fx0, fy0}, white, {fx0 / w, fy0 / h}});
        m_layerVertices.push_back({{fx1, fy0}, white, {fx1 / w, fy0 / h}});
        m_layerVertices.push_back({{fx1, fy1}, white, {fx1 / w, fy1 / h}});
        m_layerVertices.push_back({{fx0, fy1}, white, {fx0 / w, fy1 / h}});
        for (int k : kQuadIndices) m_layerIndices.push_back(base + k);
        m_layerPixels += static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0);
    };
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_readback.data(), outputWidth * 4) != 0) {
        add(0, 0, outputWidth, outputHeight);  // cannot tell: all of it
        return false;
    }
    // Each band of rows: the runs of columns with a pixel that is not clear. A band with the runs
    // of the band above makes the quads above it taller (the sides of an edge glow are a few tall
    // quads), so a thin band costs few quads.
    m_bandRuns.clear();
    m_openRuns.clear();
    int openTop = 0;
    auto closeOpen = [&](int bottom) {
        for (std::size_t k = 0; k + 1 < m_openRuns.size(); k += 2) add(m_openRuns[k], openTop, m_openRuns[k + 1], bottom);
    };
    for (int y0 = 0; y0 < outputHeight; y0 += kLayerBand) {
        const int y1 = std::min(y0 + kLayerBand, outputHeight);
        m_bandRuns.clear();
        int runStart = -1;
        for (int x0 = 0;; x0 += kLayerColumn) {
            const bool inside = x0 < outputWidth;
            bool shown = false;
            for (int y = y0; y < y1 && !shown && inside; ++y) {
                const Uint32* row = m_readback.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(outputWidth);
                for (int x = x0; x < std::min(x0 + kLayerColumn, outputWidth); ++x)
                    if (row[x] >> 24) {
                        shown = true;
                        break;
                    }
            }
            if (shown && runStart < 0) runStart = x0;
            if (!shown && runStart >= 0) {
                m_bandRuns.push_back(runStart);
                m_bandRuns.push_back(std::min(x0, outputWidth));
                runStart = -1;
            }
            if (!inside) break;
        }
        if (m_bandRuns == m_openRuns) continue;
        closeOpen(y0);
        m_openRuns.swap(m_bandRuns);
        openTop = y0;
    }
    closeOpen(outputHeight);
    return true;
}

void Compositor::appendVertices(const DrawList& list, std::size_t i, std::vector<SDL_Vertex>& out) const {
    const DrawList::Piece& p = list.m_pieces[i];
    const auto first = list.m_vertices.begin() + p.firstVertex;
    // A copy at drawn size holds the picture alone; the shared texture holds it in its part.
    if (p.part.w <= 0 || m_use[i] != p.texture) {
        out.insert(out.end(), first, first + p.vertexCount);
        return;
    }
    for (auto v = first; v != first + p.vertexCount; ++v)
        out.push_back({v->position, v->color, {p.u0 + v->tex_coord.x * p.us, p.v0 + v->tex_coord.y * p.vs}});
}

void Compositor::submit(const DrawList& list, std::size_t from, std::size_t to) {
    const std::vector<bool>& hidden = m_hidden;
    std::vector<SDL_Vertex>& vertices = m_batchVertices;
    std::vector<int>& indices = m_batchIndices;
    std::size_t i = from;
    while (i < to) {
        if (hidden[i]) {
            ++i;
            continue;
        }
        const DrawList::Piece& first = list.m_pieces[i];
        SDL_Texture* texture = m_use[i];
        vertices.clear();
        indices.clear();
        // Neighbours with the same texture, clip and blending are one call.
        std::size_t j = i;
        for (; j < to; ++j) {
            if (hidden[j]) continue;
            const DrawList::Piece& p = list.m_pieces[j];
            if (m_use[j] != texture || p.opaque != first.opaque || !sameClip(p.clip, first.clip)) break;
            const int base = static_cast<int>(vertices.size());
            appendVertices(list, j, vertices);
            for (int k = 0; k < p.indexCount; ++k) indices.push_back(base + list.m_indices[static_cast<std::size_t>(p.firstIndex + k)]);
        }
        const SDL_Rect* clip = first.clip.w >= 0 ? &first.clip : nullptr;
        ++m_stats.calls;
        i = j;
        // A copy at drawn size (upright quads only, 1:1) in its own colours goes through our GL pass.
        if (m_toWindow && texture && texture != first.texture && vertices.size() % 4 == 0 &&
            indices.size() == vertices.size() / 4 * 6 &&
            std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) {
                return v.color.r == 255 && v.color.g == 255 && v.color.b == 255 && v.color.a == 255;
            })) {
            const auto c = std::find_if(m_scaled.begin(), m_scaled.end(), [&](const Scaled& s) { return s.copy == texture; });
            if (c != m_scaled.end() &&
                glDraw(c->picture, vertices.data(), static_cast<int>(vertices.size() / 4),
                       first.opaque ? GlDrawer::Blend::None : GlDrawer::Blend::Normal, clip))
                continue;
        }
        SDL_RenderSetClipRect(m_renderer, clip);
        const SDL_BlendMode blend = first.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (texture) SDL_SetTextureBlendMode(texture, blend);
        else SDL_SetRenderDrawBlendMode(m_renderer, blend);
        SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

bool Compositor::keep(const DrawList& list, std::size_t from, std::size_t to, bool fresh, int outputWidth,
                      int outputHeight) {
    if (m_targetsFailed) return false;
    if (m_kept && (m_keptWidth != outputWidth || m_keptHeight != outputHeight)) forget();
    if (!m_kept) {
        m_kept = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_TARGET, outputWidth, outputHeight);
        if (!m_kept) {
            m_targetsFailed = true;
            return false;
        }
        SDL_SetTextureBlendMode(m_kept, SDL_BLENDMODE_NONE);
        m_keptWidth = outputWidth;
        m_keptHeight = outputHeight;
    }
    chooseTextures(list, from, to, outputWidth, outputHeight);  // copies are made before drawing here
    if (SDL_SetRenderTarget(m_renderer, m_kept) != 0) {
        m_targetsFailed = true;
        forget();
        return false;
    }
    if (fresh) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    submit(list, from, to);
    adopt(m_keptPicture, outputWidth, outputHeight);
    SDL_SetRenderTarget(m_renderer, nullptr);
    return true;
}

void Compositor::present(DrawList& list, int outputWidth, int outputHeight) {
    m_stats = {};
    ++m_frame;
    m_outputWidth = outputWidth;
    m_outputHeight = outputHeight;
    const std::size_t n = list.m_pieces.size();
    m_use.assign(n, nullptr);
    m_stats.pieces = n;
    if (m_kept && (m_keptWidth != outputWidth || m_keptHeight != outputHeight)) forget();

    // What the big opaque pieces hide, from the top down.
    std::vector<bool>& hidden = m_hidden;
    hidden.assign(n, false);
    std::vector<SDL_Rect>& covers = m_covers;
    covers.clear();
    const long long bigArea = static_cast<long long>(outputWidth) * outputHeight / kCoverFraction;
    for (std::size_t i = n; i-- > 0;) {
        const DrawList::Piece& p = list.m_pieces[i];
        if (!covers.empty() && covered(p.bounds, covers, 0)) {
            hidden[i] = true;
            ++m_stats.hidden;
        } else if (p.opaque && p.upright && covers.size() < kMaxCovers &&
                   static_cast<long long>(p.bounds.w) * p.bounds.h >= bigArea) {
            covers.push_back(p.bounds);
        }
    }

    // Running hashes of the visible pieces, and where the first hidden ones end up in that count.
    m_prefix.clear();
    std::vector<std::size_t>& at = m_at;  // the list index of each visible piece
    at.clear();
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < n; ++i) {
        if (hidden[i]) continue;
        h = mix(h, &list.m_pieces[i].hash, sizeof h);
        m_prefix.push_back(h);
        at.push_back(i);
    }
    const std::size_t visible = m_prefix.size();

    // The pieces this frame begins with as the last did; once two frames in a row agree on how
    // many, they are kept (a part that changes every other frame never makes a texture each frame).
    std::size_t same = 0;
    while (same < visible && same < m_lastPrefix.size() && m_prefix[same] == m_lastPrefix[same]) ++same;
    const bool steady = same == m_lastSame;
    m_lastSame = same;

    bool valid = m_kept && m_keptCount > 0 && m_keptCount <= visible && m_prefix[m_keptCount - 1] == m_keptHash;
    if (!valid) m_keptCount = 0;
    if (steady && same > m_keptCount) {
        double area = 0;
        for (std::size_t k = m_keptCount; k < same; ++k) {
            const SDL_Rect& b = list.m_pieces[at[k]].bounds;
            area += static_cast<double>(b.w) * b.h;
        }
        // A new texture pays once it saves more than its copy; more on a kept one pays sooner.
        const double screens = area / (static_cast<double>(outputWidth) * outputHeight);
        if (screens >= (valid ? kExtendScreens : kKeepScreens) &&
            keep(list, valid ? at[m_keptCount - 1] + 1 : 0, at[same - 1] + 1, !valid, outputWidth, outputHeight)) {
            m_keptCount = same;
            m_keptHash = m_prefix[same - 1];
            valid = true;
        }
    }
    const std::size_t from = valid ? at[m_keptCount - 1] + 1 : 0;  // the first list index drawn directly
    m_lastPrefix.swap(m_prefix);
    chooseTextures(list, from, n, outputWidth, outputHeight);
    dropOldCopies(outputWidth, outputHeight);

    // A run of big see-through pieces that two frames in a row had is blended once into the layer
    // and laid from there while it stays the same. All of it is made before the frame is begun.
    auto [first, end] = layerRun(list, from, n, outputWidth, outputHeight);
    bool layered = false;
    if (first < end) {
        std::uint64_t run = 14695981039346656037ull;
        for (std::size_t i = first; i < end; ++i)
            if (!m_hidden[i]) run = mix(run, &list.m_pieces[i].hash, sizeof run);
        layered = m_layerValid && run == m_layerHash;
        if (!layered && run == m_lastRunHash && compose(list, first, end, outputWidth, outputHeight)) {
            m_layerHash = run;
            m_layerValid = layered = true;
        }
        m_lastRunHash = run;
    } else {
        m_lastRunHash = 0;
    }
    if (!layered) first = end = n;

    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_toWindow = true;
    if (from > 0) {
        // Covers the whole output: no clear needed.
        const float ow = static_cast<float>(outputWidth), oh = static_cast<float>(outputHeight);
        const SDL_Color white{255, 255, 255, 255};
        const SDL_Vertex whole[4] = {{{0, 0}, white, {0, 0}}, {{ow, 0}, white, {1, 0}}, {{ow, oh}, white, {1, 1}}, {{0, oh}, white, {0, 1}}};
        if (!glDraw(m_keptPicture, whole, 1, GlDrawer::Blend::None, nullptr)) SDL_RenderCopy(m_renderer, m_kept, nullptr, nullptr);
        m_stats.cached = m_keptCount;
    } else {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    submit(list, from, first);
    if (layered) {
        SDL_SetTextureBlendMode(m_layer, kLayerOver);
        if (!m_layerIndices.empty() &&
            !glDraw(m_layerPicture, m_layerVertices.data(), static_cast<int>(m_layerVertices.size() / 4),
                    GlDrawer::Blend::Premultiplied, nullptr))
            SDL_RenderGeometry(m_renderer, m_layer, m_layerVertices.data(), static_cast<int>(m_layerVertices.size()),
                               m_layerIndices.data(), static_cast<int>(m_layerIndices.size()));
        ++m_stats.calls;
        for (std::size_t i = first; i < end; ++i) m_stats.layered += !m_hidden[i];
        m_stats.layerPixels = m_layerPixels;
        submit(list, end, n);
    }
    m_toWindow = false;
    list.clear();
}

void Compositor::drawOver(DrawList& list) {
    const std::size_t n = list.m_pieces.size();
    m_hidden.assign(n, false);
    m_use.resize(n);
    for (std::size_t i = 0; i < n; ++i) m_use[i] = list.m_pieces[i].texture;
    submit(list, 0, n);
    list.clear();
}

}  // namespace sdl
