#pragma once
// Inside the SDL backend only: big pictures laid 1:1 onto the window through a GL pass of our own,
// beside SDL's desktop OpenGL renderer.
//
// SDL's shaders multiply each texel by the vertex colour and its textures have a layout of their
// own, and a software GL rasterizer then shades every pixel in full. A shader that only fetches the
// texel, from a texture in the window's own byte order, lets such a rasterizer copy (or blend) a
// screen-aligned rectangle row by row, several times cheaper. The pictures here are our own GL
// textures, made from pixels the caller read back once.
//
// Each pass flushes SDL's queue first and leaves every piece of GL state it touches as SDL had set
// it, so SDL's own record of that state stays true. The first GL error or missing function turns the
// drawer off for good, with one line saying so; the caller then draws through SDL.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sdl {

class GlDrawer {
public:
    // A drawer for this renderer, or null where it has no place: not SDL's desktop "opengl"
    // renderer (the software one, GLES, the web build), or the GL functions or shader are not there.
    static std::unique_ptr<GlDrawer> create(SDL_Renderer* renderer);
    GlDrawer(const GlDrawer&) = delete;
    GlDrawer& operator=(const GlDrawer&) = delete;
    ~GlDrawer();

    // A picture of ours, from ARGB8888 pixels (rows top first, `width` words a row).
    struct Picture {
        unsigned texture = 0;
    };
    // Makes or remakes the picture; false (and the drawer off) if GL would not.
    bool upload(Picture& picture, const Uint32* pixels, int width, int height);
    void release(Picture& picture);

    enum class Blend { None, Normal, Premultiplied };  // SDL's none and blend modes; colour already times alpha
    // Lays quads of the picture onto the window: 4 vertices each, corners in order around the quad
    // (SDL's two triangles 0 1 2 and 0 2 3), positions in output pixels, texture points 0 to 1 across
    // the picture; vertex colours are not used. Clipped to `clip` if given. False: nothing was drawn
    // (not the window being drawn to, or GL failed and the drawer is off).
    bool draw(const Picture& picture, const SDL_Vertex* vertices, int quads, Blend blend, const SDL_Rect* clip,
              int outputWidth, int outputHeight);

    bool failed() const { return m_failed; }

private:
    struct Functions;
    GlDrawer(SDL_Renderer* renderer, std::unique_ptr<Functions> gl);
    bool build();
    void fail(const char* what);
    // Flushes SDL's queue and makes the renderer's GL context the current one (another window's may be).
    void begin();

    SDL_Renderer* m_renderer;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::unique_ptr<Functions> m_gl;
    unsigned m_program = 0;
    bool m_failed = false;
    std::vector<float> m_vertices;  // x, y, u, v of each corner of the two triangles of each quad
};

}  // namespace sdl
