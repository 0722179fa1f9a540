#pragma once
// Inside the SDL backend only: one frame's drawing, gathered before any of it reaches the
// renderer, so the frame can be drawn with each pixel touched about once.
//
// The compositor hands the list to SDL in three ways that change no pixel of the result:
// - what an opaque upright piece hides entirely (a full-screen picture over the world) is dropped;
// - the longest run of pieces from the bottom that is the same as the last frame's (a frozen world
//   under the game-over page, the hub's backdrop and panels) is drawn once into a texture of the
//   output's size and copied from there while it stays the same;
// - neighbouring pieces that share a texture and a clip go to SDL as one call, and opaque ones are
//   drawn without blending;
// - a big upright piece (a background, a full-screen tint) is drawn from a copy of its texture made
//   once at the size it is drawn, with nearest sampling: the filtering is paid once, not each frame;
// - a run of big see-through pieces that stays the same (the screen effects over a moving world)
//   is blended once into a see-through texture and laid over the frame with one blend;
// - on SDL's desktop OpenGL renderer, those big pictures laid 1:1 onto the window (the kept
//   texture, the copies at drawn size, the layer) go through a GL pass of our own that a software
//   rasterizer copies or blends row by row (see gl_drawer.hpp).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sdl/gl_drawer.hpp"

namespace sdl {

// A texture as the draw list sees it: its content's id and whether any pixel shows through.
struct DrawTexture {
    SDL_Texture* texture = nullptr;  // null: plain colour
    std::uint64_t id = 0;
    bool opaque = false;
    // A picture that shares its texture with others (a page of small pictures) lies in `part`, in
    // texels of a texture of `textureWidth` x `textureHeight`; part.w == 0: the picture is the whole
    // texture. Pieces always give texture points in the picture, 0 to 1 across it.
    SDL_Rect part{0, 0, 0, 0};
    int textureWidth = 0, textureHeight = 0;
};

class DrawList {
public:
    // What later pieces are cut to; null: the whole output.
    void setClip(const SDL_Rect* clip);
    // A piece: triangles of `vertices` by `indices`. The texture's id names its content (a new
    // texture at a reused address has a new id, and so has each picture on a shared texture).
    void add(const DrawTexture& texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    void clear();
    std::size_t size() const { return m_pieces.size(); }

private:
    friend class Compositor;
    struct Piece {
        SDL_Texture* texture;
        std::uint64_t textureId;
        int firstVertex, vertexCount, firstIndex, indexCount;
        SDL_Rect clip;       // w < 0: none
        bool opaque;         // hides all it covers (opaque texture or plain, full colour alpha)
        bool upright;        // one axis-aligned quad on whole pixels
        SDL_Rect bounds;     // the pixels it may touch, inside its clip
        std::uint64_t hash;  // of everything that decides its pixels
        SDL_Rect part;       // in its texture, w == 0: all of it
        float u0, v0, us, vs;  // a texture point of the picture (u, v) is (u0 + u * us, v0 + v * vs) in the texture
    };
    std::vector<Piece> m_pieces;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Rect m_clip{0, 0, -1, -1};
};

// What the last frames' lists did, for the next one.
struct ComposeStats {
    std::size_t pieces = 0;   // in the list
    std::size_t hidden = 0;   // dropped as covered
    std::size_t cached = 0;   // drawn from the kept texture
    std::size_t calls = 0;    // draw calls (SDL's geometry, or our own GL pass)
    std::size_t scaled = 0;   // drawn from a copy made at their drawn size
    std::size_t layered = 0;  // drawn from the kept see-through layer
    std::size_t layerPixels = 0;  // of the output, the layer was laid over
    std::size_t glPasses = 0;     // pictures laid onto the window through our own GL pass
};

class Compositor {
public:
    // The renderer outlives the compositor. The kept texture has the output's pixel format, so a
    // pixel copied from it is the pixel the output would have had.
    // `glPasses`: the big 1:1 pictures go through our own GL pass where the renderer allows it.
    Compositor(SDL_Renderer* renderer, Uint32 outputFormat, bool glPasses = true);
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;
    ~Compositor();

    // Clears the output to black and draws the list over it, from the kept texture where it can.
    void present(DrawList& list, int outputWidth, int outputHeight);
    // Draws the list over what is there, as it comes (an overlay after the frame).
    void drawOver(DrawList& list);
    // Forgets the kept texture (a texture it used is gone, or the output changed).
    void forget();
    const ComposeStats& stats() const { return m_stats; }

private:
    // A texture redrawn at the size a big piece shows it, sampled nearest.
    struct Scaled {
        std::uint64_t sourceId;
        int width, height;
        SDL_Texture* copy;  // null until asked for two frames in a row
        std::uint64_t lastFrame;
        GlDrawer::Picture picture;  // the copy's pixels for our own GL pass, if there is one
    };

    // Draws the list's pieces [from, to) that are not hidden, each from the texture m_use names.
    void submit(const DrawList& list, std::size_t from, std::size_t to);
    // Piece i's vertices onto `out`, their texture points in the texture it is drawn from.
    void appendVertices(const DrawList& list, std::size_t i, std::vector<SDL_Vertex>& out) const;
    // The texture each of the pieces [from, to) is drawn from: its own, or a copy at its drawn size.
    void chooseTextures(const DrawList& list, std::size_t from, std::size_t to, int outputWidth, int outputHeight);
    void dropOldCopies(int outputWidth, int outputHeight);
    SDL_Texture* scaledCopy(const DrawList::Piece& piece, const DrawList& list, int outputWidth, int outputHeight);
    // The first run of big see-through pieces in [from, to) worth a layer: [first, end), or first == end.
    std::pair<std::size_t, std::size_t> layerRun(const DrawList& list, std::size_t from, std::size_t to, int outputWidth,
                                                 int outputHeight) const;
    // Blends the pieces [first, end) into the layer texture; false if this renderer cannot.
    bool compose(const DrawList& list, std::size_t first, std::size_t end, int outputWidth, int outputHeight);
    // The layer's parts where anything shows (it is read back once, when made).
    // False if the layer could not be read back (it is then laid over all of the output).
    bool findShownParts(int outputWidth, int outputHeight);
    // Draws the pieces [from, to) into the kept texture, on black if `fresh`; false if this
    // renderer cannot draw into a texture.
    bool keep(const DrawList& list, std::size_t from, std::size_t to, bool fresh, int outputWidth, int outputHeight);
    // The render target's pixels (it is `width` x `height`) into `picture`, for our own GL pass;
    // `picture` is let go if they cannot be had.
    void adopt(GlDrawer::Picture& picture, int width, int height);
    // Lays quads (4 vertices each) of `picture` onto the window with our own GL pass; false: SDL must.
    bool glDraw(const GlDrawer::Picture& picture, const SDL_Vertex* vertices, int quads, GlDrawer::Blend blend,
                const SDL_Rect* clip);
    void release(GlDrawer::Picture& picture);

    SDL_Renderer* m_renderer;
    Uint32 m_format;
    SDL_Texture* m_kept = nullptr;  // the output's size: the first m_keptCount pieces drawn on black
    int m_keptWidth = 0, m_keptHeight = 0;
    std::size_t m_keptCount = 0;
    std::uint64_t m_keptHash = 0;
    bool m_targetsFailed = false;  // this renderer cannot draw into textures: draw everything
    std::vector<std::uint64_t> m_lastPrefix;  // the last frame's running hashes of its visible pieces
    std::size_t m_lastSame = 0;              // how many of them the frame before had too
    // The frame's working lists, kept so that a warm frame allocates nothing.
    std::vector<std::uint64_t> m_prefix;
    std::vector<bool> m_hidden;
    std::vector<SDL_Rect> m_covers;
    std::vector<std::size_t> m_at;
    std::vector<SDL_Texture*> m_use;
    std::vector<SDL_Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    // Copies at drawn size; off where triangles are sampled nearest anyway (the software renderer).
    bool m_copies = false;
    int m_maxTexture = 0;
    std::uint64_t m_frame = 0;
    std::vector<Scaled> m_scaled;
    // The see-through layer: the blend of a run of pieces whose hash is m_layerHash.
    SDL_Texture* m_layer = nullptr;
    int m_layerWidth = 0, m_layerHeight = 0;
    std::vector<SDL_Vertex> m_layerVertices;  // quads over the parts where the layer is not clear
    std::vector<int> m_layerIndices;
    std::size_t m_layerPixels = 0;  // that they cover
    std::vector<Uint32> m_readback;
    std::vector<int> m_bandRuns, m_openRuns;  // x0, x1 of each run of a band of the layer's rows
    std::uint64_t m_layerHash = 0;
    bool m_layerValid = false;
    std::uint64_t m_lastRunHash = 0;  // the run the last frame had, laid once two frames agree
    bool m_layersFailed = false;
    // Our own GL pass and its copies of the kept texture and the layer; null where it has no place.
    std::unique_ptr<GlDrawer> m_gl;
    GlDrawer::Picture m_keptPicture, m_layerPicture;
    bool m_toWindow = false;  // what is drawn now goes onto the window (not into a texture)
    int m_outputWidth = 0, m_outputHeight = 0;
    ComposeStats m_stats;
};

}  // namespace sdl
