/*
 * Draws textured quads onto the window with a small shader program inside the GL context SDL's own
 * renderer uses. create() finds that context, loads the entry points and has build() make the
 * program; after that upload() fills a picture's texture, draw() lays it down and release() lets
 * it go. Since SDL goes on drawing in the same context, upload() and draw() read the GL state they
 * are about to change and put it back. The first error sets m_failed, after which upload() and
 * draw() return false and the caller has to draw through SDL.
 */
#include "platform/sdl/gl_drawer.hpp"

#include <cstring>
#include <iostream>

#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>
#endif

namespace sdl {

// Must come before any GL call of ours. SDL queues its drawing, so the flush sends what was asked
// for earlier first and keeps the order of the pieces; the context is then made current if another
// one is.
void GlDrawer::begin() {
    SDL_RenderFlush(m_renderer);
    if (SDL_GL_GetCurrentContext() != m_context) SDL_GL_MakeCurrent(m_window, m_context);
}

// Logs only the first failure, then turns the drawer off: m_failed is not cleared again here, so
// later calls stop at their first check without touching GL.
void GlDrawer::fail(const char* what) {
    if (!m_failed) std::cerr << "drawing: the GL pass failed (" << what << "); big pictures are drawn through SDL\n";
    m_failed = true;
}

#ifdef __EMSCRIPTEN__

// The page's WebGL renderer is not SDL's desktop one: everything goes through SDL there.
struct GlDrawer::Functions {};
std::unique_ptr<GlDrawer> GlDrawer::create(SDL_Renderer*) { return nullptr; }
GlDrawer::GlDrawer(SDL_Renderer* renderer, std::unique_ptr<Functions> gl) : m_renderer(renderer), m_gl(std::move(gl)) {}
GlDrawer::~GlDrawer() = default;
bool GlDrawer::build() {
    m_program = 0;
    return false;
}
bool GlDrawer::upload(Picture&, const Uint32*, int, int) { return false; }
void GlDrawer::release(Picture& picture) { picture = {}; }
bool GlDrawer::draw(const Picture&, const SDL_Vertex*, int, Blend, const SDL_Rect*, int, int) { return false; }

#else

// The GL entry points we use, looked up through SDL (the game links no GL library of its own).
struct GlDrawer::Functions {
// One list of return type, name and arguments, expanded twice below: once to declare a pointer for
// each entry, once to look each one up. A new GL call needs only a new entry here.
#define SAUCER_GL_FUNCTIONS(X)                                                                        \
    X(GLenum, GetError, ())                                                                          \
    X(void, GetIntegerv, (GLenum, GLint*))                                                           \
    X(GLboolean, IsEnabled, (GLenum))                                                                \
    X(void, Enable, (GLenum))                                                                        \
    X(void, Disable, (GLenum))                                                                       \
    X(void, BlendFuncSeparate, (GLenum, GLenum, GLenum, GLenum))                                     \
    X(void, BlendEquationSeparate, (GLenum, GLenum))                                                 \
    X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                              \
    X(void, Scissor, (GLint, GLint, GLsizei, GLsizei))                                               \
    X(void, ActiveTexture, (GLenum))                                                                 \
    X(void, BindTexture, (GLenum, GLuint))                                                           \
    X(void, GenTextures, (GLsizei, GLuint*))                                                         \
    X(void, DeleteTextures, (GLsizei, const GLuint*))                                                \
    X(void, TexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)) \
    X(void, TexParameteri, (GLenum, GLenum, GLint))                                                  \
    X(void, PixelStorei, (GLenum, GLint))                                                            \
    X(GLuint, CreateShader, (GLenum))                                                                \
    X(void, ShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))                     \
    X(void, CompileShader, (GLuint))                                                                 \
    X(void, GetShaderiv, (GLuint, GLenum, GLint*))                                                   \
    X(void, DeleteShader, (GLuint))                                                                  \
    X(GLuint, CreateProgram, ())                                                                     \
    X(void, AttachShader, (GLuint, GLuint))                                                          \
    X(void, BindAttribLocation, (GLuint, GLuint, const GLchar*))                                     \
    X(void, LinkProgram, (GLuint))                                                                   \
    X(void, GetProgramiv, (GLuint, GLenum, GLint*))                                                  \
    X(void, DeleteProgram, (GLuint))                                                                 \
    X(void, UseProgram, (GLuint))                                                                    \
    X(GLint, GetUniformLocation, (GLuint, const GLchar*))                                            \
    X(void, Uniform1i, (GLint, GLint))                                                               \
    X(void, BindBuffer, (GLenum, GLuint))                                                            \
    X(void, VertexAttribPointer, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))           \
    X(void, EnableVertexAttribArray, (GLuint))                                                       \
    X(void, DisableVertexAttribArray, (GLuint))                                                      \
    X(void, GetVertexAttribiv, (GLuint, GLenum, GLint*))                                             \
    X(void, GetVertexAttribPointerv, (GLuint, GLenum, void**))                                       \
    X(void, DrawArrays, (GLenum, GLint, GLsizei))
#define SAUCER_GL_MEMBER(ret, name, args) ret(APIENTRY* name) args = nullptr;
    SAUCER_GL_FUNCTIONS(SAUCER_GL_MEMBER)
#undef SAUCER_GL_MEMBER

    // False, naming the first one missing, if any is.
    bool load(const char*& missing) {
// The name is built from the entry, so GetError is looked up as glGetError. The first one not
// found ends the lookup, and create() then gives no drawer.
#define SAUCER_GL_LOAD(ret, name, args)                                                    \
    name = reinterpret_cast<ret(APIENTRY*) args>(SDL_GL_GetProcAddress("gl" #name));      \
    if (!name) {                                                                           \
        missing = "gl" #name;                                                              \
        return false;                                                                      \
    }
        SAUCER_GL_FUNCTIONS(SAUCER_GL_LOAD)
#undef SAUCER_GL_LOAD
        return true;
    }
#undef SAUCER_GL_FUNCTIONS
};

namespace {

// Generic attributes 1 and 2: attribute 0 would stand for the fixed-function vertex array SDL draws with.
constexpr GLuint kPosition = 1, kTexturePoint = 2;

// Errors SDL's own calls left behind (it looks only in its debug mode), so that ours are our own.
template <class Functions>
void drainErrors(Functions& gl) {
    // Each call takes one recorded error away. The limit of 16 ends the loop even where GL keeps
    // reporting an error, as it can with a lost context.
    for (int i = 0; i < 16 && gl.GetError() != GL_NO_ERROR; ++i) {
    }
}

// Positions arrive already in clip space, computed by draw(), so no matrix is needed and SDL's own
// are left alone.
const char* const kVertexShader =
    "#version 110\n"
    "attribute vec2 position;\n"
    "attribute vec2 texturePoint;\n"
    "varying vec2 point;\n"
    "void main() {\n"
    "    gl_Position = vec4(position, 0.0, 1.0);\n"
    "    point = texturePoint;\n"
    "}\n";
// The texel as it is: nothing else in the shader, so a rasterizer can take it as a copy.
const char* const kFragmentShader =
    "#version 110\n"
    "uniform sampler2D picture;\n"
    "varying vec2 point;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(picture, point);\n"
    "}\n";

}  // namespace

GlDrawer::GlDrawer(SDL_Renderer* renderer, std::unique_ptr<Functions> gl) : m_renderer(renderer), m_gl(std::move(gl)) {}

// begin() uses the renderer and its context, so the drawer has to be destroyed while the renderer
// still exists.
GlDrawer::~GlDrawer() {
    if (m_program && !m_failed) {
        begin();
        m_gl->DeleteProgram(m_program);
    }
}

// Returns null whenever the renderer cannot be shared this way; the caller then draws everything
// through SDL. The name must match exactly, so SDL's "opengles2" renderer is turned down too.
std::unique_ptr<GlDrawer> GlDrawer::create(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return nullptr;
    // Binding a texture makes SDL put the renderer's own context current: that is the one we draw in.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return nullptr;
    // The one-texel probe is bound only for its side effect and unbound at once. A renderer that
    // cannot bind leaves context null below, which ends in no drawer.
    const bool bound = SDL_GL_BindTexture(probe, nullptr, nullptr) == 0;
    if (bound) SDL_GL_UnbindTexture(probe);
    SDL_DestroyTexture(probe);
    SDL_GLContext context = bound ? SDL_GL_GetCurrentContext() : nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!context || !window) return nullptr;
    auto gl = std::make_unique<Functions>();
    const char* missing = "";
    if (!gl->load(missing)) {
        std::cerr << "drawing: " << missing << " is missing; big pictures are drawn through SDL\n";
        return nullptr;
    }
    std::unique_ptr<GlDrawer> drawer(new GlDrawer(renderer, std::move(gl)));
    // Both are set before build(), because build() starts with begin(), which makes this context
    // current for this window.
    drawer->m_window = window;
    drawer->m_context = context;
    if (!drawer->build()) return nullptr;
    return drawer;
}

bool GlDrawer::build() {
    begin();
    Functions& gl = *m_gl;
    drainErrors(gl);
    // Gives 0 when the source does not compile, with the shader object already deleted; GL does
    // not use 0 as a shader's name, so it can stand for failure.
    auto compile = [&](GLenum kind, const char* source) -> GLuint {
        const GLuint shader = gl.CreateShader(kind);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        GLint ok = GL_FALSE;
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            gl.DeleteShader(shader);
            return 0;
        }
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        // One of the two may have compiled, and nothing else holds it yet.
        if (vertex) gl.DeleteShader(vertex);
        if (fragment) gl.DeleteShader(fragment);
        fail("a shader would not compile");
        return false;
    }
    m_program = gl.CreateProgram();
    gl.AttachShader(m_program, vertex);
    gl.AttachShader(m_program, fragment);
    // Attribute locations take effect at linking, so both are bound before LinkProgram; draw()
    // relies on these fixed numbers instead of asking for them.
    gl.BindAttribLocation(m_program, kPosition, "position");
    gl.BindAttribLocation(m_program, kTexturePoint, "texturePoint");
    gl.LinkProgram(m_program);
    gl.DeleteShader(vertex);  // kept while attached
    gl.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        gl.DeleteProgram(m_program);
        m_program = 0;
        fail("the shaders would not link");
        return false;
    }
    // The uniform is set on the program in use, so ours is put in use for a moment and the one SDL
    // had comes back afterwards. The value 0 is the texture unit the sampler reads, which is why
    // draw() binds its picture on GL_TEXTURE0.
    GLint program = 0;
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &program);
    gl.UseProgram(m_program);
    gl.Uniform1i(gl.GetUniformLocation(m_program, "picture"), 0);
    gl.UseProgram(static_cast<GLuint>(program));
    if (gl.GetError() != GL_NO_ERROR) {
        fail("setting up its shaders");
        return false;
    }
    return true;
}

// Expects width * height words with no gaps between rows. The texture is created on a picture's
// first upload; a later one keeps its name and replaces the image, even at another size.
bool GlDrawer::upload(Picture& picture, const Uint32* pixels, int width, int height) {
    if (m_failed || width <= 0 || height <= 0) return false;
    begin();
    Functions& gl = *m_gl;
    drainErrors(gl);
    GLint active = 0, bound = 0, rowLength = 0, alignment = 0, skipRows = 0, skipPixels = 0, unpackBuffer = 0;
    gl.GetIntegerv(GL_ACTIVE_TEXTURE, &active);
    // The 2D binding belongs to the active unit, so unit 0 is selected before its binding is read;
    // otherwise another unit's texture would be saved and later put back on unit 0.
    gl.ActiveTexture(GL_TEXTURE0);
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    gl.GetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    gl.GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    gl.GetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
    gl.GetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
    gl.GetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
    if (!picture.texture) gl.GenTextures(1, &picture.texture);
    gl.BindTexture(GL_TEXTURE_2D, picture.texture);
    // Settings left by SDL would make GL read the words from the wrong places. A row length of 0
    // means the picture's own width, and an alignment of 4 adds no padding to rows of 4-byte
    // texels: a width of 3 gives rows of 12 bytes.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // With an unpack buffer bound, GL would take the pixels pointer as an offset into that buffer.
    if (unpackBuffer) gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // The default minifying filter wants mipmaps, and this texture has only level 0; without a
    // plain filter it would count as incomplete and not be sampled. Nearest also gives each pixel
    // an exact texel when the picture is laid 1:1.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The unsized format with the words' own byte order: the texture keeps the window's layout
    // (blue, green, red, alpha in memory), which a software rasterizer copies without converting.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    if (unpackBuffer) gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpackBuffer));
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    gl.PixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
    gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
    // Put back while unit 0 is still active, as that is the unit the binding was read from; only
    // then is SDL's active unit restored.
    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    gl.ActiveTexture(static_cast<GLenum>(active));
    if (gl.GetError() != GL_NO_ERROR) {
        fail("uploading a picture");
        return false;
    }
    return true;
}

// The picture is reset in every case, so releasing it twice or releasing an empty one does nothing
// more. After a failure GL is no longer called and the name is only forgotten.
void GlDrawer::release(Picture& picture) {
    if (picture.texture && !m_failed) {
        begin();
        m_gl->DeleteTextures(1, &picture.texture);
    }
    picture = {};
}

// Takes 4 vertices a quad in order around its edge, positions in output pixels from the top left
// and texture points from 0 to 1. Vertex colours are not used, so tints have to be in the picture
// already. False means nothing was drawn and the caller must draw it another way.
bool GlDrawer::draw(const Picture& picture, const SDL_Vertex* vertices, int quads, Blend blend, const SDL_Rect* clip,
                    int outputWidth, int outputHeight) {
    if (m_failed || !picture.texture || quads <= 0 || outputWidth <= 0 || outputHeight <= 0) return false;
    if (SDL_GetRenderTarget(m_renderer)) return false;  // the window only: SDL's targets have a layout of their own
    begin();
    Functions& gl = *m_gl;
    drainErrors(gl);
    GLint framebuffer = 0;
    // GL itself is asked as well, since only framebuffer 0 is the window. No state has been
    // changed yet, so returning here needs no restoring.
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer != 0) return false;

    // Two triangles a quad, in the window's clip space (y up), as SDL would have drawn them.
    m_vertices.clear();
    // Maps pixels to the range -1 to 1 and turns y over. On an 800 x 600 output, x = 400 gives 400
    // * 2 / 800 - 1 = 0, y = 0 gives 1 (the top) and y = 600 gives -1 (the bottom).
    const float sx = 2.0f / static_cast<float>(outputWidth), sy = 2.0f / static_cast<float>(outputHeight);
    for (int q = 0; q < quads; ++q)
        for (int k : {0, 1, 2, 0, 2, 3}) {
            // The two triangles share the diagonal from corner 0 to corner 2: quad 1 reads
            // vertices 4, 5, 6 and then 4, 6, 7. That makes 6 vertices a quad, the count
            // DrawArrays is given.
            const SDL_Vertex& v = vertices[q * 4 + k];
            m_vertices.insert(m_vertices.end(), {v.position.x * sx - 1.0f, 1.0f - v.position.y * sy, v.tex_coord.x, v.tex_coord.y});
        }

    // What SDL set, put back after the pass.
    GLint program = 0, active = 0, bound = 0, arrayBuffer = 0;
    GLint srcRgb = 0, dstRgb = 0, srcAlpha = 0, dstAlpha = 0, equationRgb = 0, equationAlpha = 0;
    GLint viewport[4] = {}, scissorBox[4] = {};
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &program);
    gl.GetIntegerv(GL_ACTIVE_TEXTURE, &active);
    // Unit 0 is the one our sampler reads and the one whose binding is replaced, so it is selected
    // before that binding is saved.
    gl.ActiveTexture(GL_TEXTURE0);
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    const GLboolean blending = gl.IsEnabled(GL_BLEND), scissoring = gl.IsEnabled(GL_SCISSOR_TEST);
    gl.GetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
    gl.GetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
    gl.GetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
    gl.GetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
    gl.GetIntegerv(GL_BLEND_EQUATION_RGB, &equationRgb);
    gl.GetIntegerv(GL_BLEND_EQUATION_ALPHA, &equationAlpha);
    gl.GetIntegerv(GL_VIEWPORT, viewport);
    gl.GetIntegerv(GL_SCISSOR_BOX, scissorBox);
    // The whole description of a vertex array, as setting a pointer replaces its size, type,
    // normalizing and stride together with it; all of them are needed to put it back.
    struct Attribute {
        GLint enabled = 0, size = 4, type = GL_FLOAT, normalized = 0, stride = 0;
        void* pointer = nullptr;
    } attributes[2];
    const GLuint used[2] = {kPosition, kTexturePoint};
    for (int a = 0; a < 2; ++a) {
        gl.GetVertexAttribiv(used[a], GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attributes[a].enabled);
        gl.GetVertexAttribiv(used[a], GL_VERTEX_ATTRIB_ARRAY_SIZE, &attributes[a].size);
        gl.GetVertexAttribiv(used[a], GL_VERTEX_ATTRIB_ARRAY_TYPE, &attributes[a].type);
        gl.GetVertexAttribiv(used[a], GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &attributes[a].normalized);
        gl.GetVertexAttribiv(used[a], GL_VERTEX_ATTRIB_ARRAY_STRIDE, &attributes[a].stride);
        gl.GetVertexAttribPointerv(used[a], GL_VERTEX_ATTRIB_ARRAY_POINTER, &attributes[a].pointer);
    }

    gl.UseProgram(m_program);
    gl.BindTexture(GL_TEXTURE_2D, picture.texture);
    // The vertices lie in our own memory. With an array buffer bound, their addresses would be
    // taken as offsets into it.
    if (arrayBuffer) gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    // Each case sets all it depends on, factors and equation, because whatever SDL used last is
    // still in force. The alpha result is the same in both blends: the source's plus what it lets
    // through of the one below.
    switch (blend) {
    case Blend::None:
        gl.Disable(GL_BLEND);
        break;
    case Blend::Normal:
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        break;
    // The colours already carry their alpha, so they are added as they are. Full red at alpha 0.5
    // is stored as 0.5 and adds 0.5; under Normal it would be multiplied again and add only 0.25.
    case Blend::Premultiplied:
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        break;
    }
    // The positions were scaled by the full output size, so the viewport must cover exactly that.
    gl.Viewport(0, 0, outputWidth, outputHeight);
    if (clip) {
        gl.Enable(GL_SCISSOR_TEST);
        // GL counts the box from the bottom edge: on an output 600 high, a clip with y = 10 and h
        // = 50 starts at 600 - 10 - 50 = 540.
        gl.Scissor(clip->x, outputHeight - clip->y - clip->h, clip->w, clip->h);  // the window's rows go up
    } else {
        // A scissor left on by SDL for an earlier clip would otherwise cut this picture too.
        gl.Disable(GL_SCISSOR_TEST);
    }
    constexpr GLsizei kStride = 4 * sizeof(float);
    // Each vertex is four floats, x, y, u, v, so the texture points start two floats in. GL reads
    // m_vertices only when DrawArrays runs, so the vector must not change before that.
    gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride, m_vertices.data());
    gl.VertexAttribPointer(kTexturePoint, 2, GL_FLOAT, GL_FALSE, kStride, m_vertices.data() + 2);
    gl.EnableVertexAttribArray(kPosition);
    gl.EnableVertexAttribArray(kTexturePoint);
    // Errors of the setup are looked at before drawing, so that a failed setup leaves the window
    // untouched and SDL can still draw the picture.
    const bool ready = gl.GetError() == GL_NO_ERROR;
    if (ready) gl.DrawArrays(GL_TRIANGLES, 0, quads * 6);

    // From here on SDL's state is put back whether or not anything was drawn, as SDL carries on in
    // this context either way.
    for (int a = 0; a < 2; ++a) {
        gl.VertexAttribPointer(used[a], attributes[a].size, static_cast<GLenum>(attributes[a].type),
                               static_cast<GLboolean>(attributes[a].normalized), attributes[a].stride, attributes[a].pointer);
        if (attributes[a].enabled) gl.EnableVertexAttribArray(used[a]);
        else gl.DisableVertexAttribArray(used[a]);
    }
    // The box is restored even when the test was off, since turning the test on later would use
    // whatever box is set.
    gl.Scissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    if (scissoring) gl.Enable(GL_SCISSOR_TEST);
    else gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    gl.BlendEquationSeparate(static_cast<GLenum>(equationRgb), static_cast<GLenum>(equationAlpha));
    gl.BlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb), static_cast<GLenum>(srcAlpha),
                         static_cast<GLenum>(dstAlpha));
    if (blending) gl.Enable(GL_BLEND);
    else gl.Disable(GL_BLEND);
    if (arrayBuffer) gl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    // The binding goes back while unit 0 is active, before the active unit itself changes.
    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    gl.ActiveTexture(static_cast<GLenum>(active));
    gl.UseProgram(static_cast<GLuint>(program));
    // After a failed setup this returns false and SDL draws the picture. If the error came once
    // the triangles were sent, it returns true, as drawing a see-through picture again would blend
    // it twice. Both ways the drawer is off from then on.
    if (!ready || gl.GetError() != GL_NO_ERROR) {
        fail("drawing");
        return ready;  // drawn if it got that far
    }
    return true;
}

#endif

}  // namespace sdl
