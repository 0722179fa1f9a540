// Writes contact sheets of the generated art (PNG) and, with --wav, the sound effects and the
// music as WAV files, so an artist's eye and ear can check them.
//   art_sheet OUTDIR [--wav] [--seconds N] [--one SPRITE_NAME] [--icon SIZE]
// --icon writes the web page's home-screen icons: icon-SIZE.png and icon-maskable-SIZE.png.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/art.hpp"
#include "content/sound.hpp"

namespace {

// Composes sprites into pictures and writes them as PNG files, and renders sound clips to WAV
// files, encoding both formats by hand. Image holds opaque float colour; sprites are blended onto
// it in drawing order and the result is turned into bytes only when it is saved. Sprite pixels are
// packed with red in the top byte and alpha in the lowest, while backgrounds are given as
// 0xRRGGBB. The entry point either writes one sprite or the icons and stops, or goes on to the
// full set of sheets.
struct Image {
    int w, h;
    std::vector<float> rgb;  // linear 0…1, opaque
    // A checkered background shows where a sprite is transparent; a flat one is for finished pictures.
    Image(int width, int height, std::uint32_t background, bool checkered = true)
        : w(width), h(height), rgb(static_cast<std::size_t>(width * height * 3)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Squares are 16 pixels wide; those where the two square indices add up to an odd
                // number are darkened to 0.85. With checkered off the test is true everywhere and
                // the colour stays flat.
                const bool check = !checkered || ((x / 16) + (y / 16)) % 2 == 0;
                const float k = check ? 1.0f : 0.85f;
                float* p = &rgb[static_cast<std::size_t>((y * w + x) * 3)];
                p[0] = ((background >> 16) & 0xFF) / 255.0f * k;
                p[1] = ((background >> 8) & 0xFF) / 255.0f * k;
                p[2] = (background & 0xFF) / 255.0f * k;
            }
    }
    // Draws a bitmap scaled by `scale` (a box filter; fine for a preview), optionally upside down.
    void blit(const eng::Bitmap& b, int ox, int oy, float scale = 1, bool flipY = false) {
        // Sizes are cut down to whole pixels, and sheet() repeats the same truncation to centre a
        // sprite.
        const int dw = static_cast<int>(b.width * scale), dh = static_cast<int>(b.height * scale);
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) {
                const int tx = ox + x, ty = oy + y;
                // Pixels outside the picture are dropped, so a caller may place a bitmap partly
                // off the edge, as the tiling pictures do with a negative x.
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                // average the source pixels under this one
                const int sx0 = static_cast<int>(x / scale), sy0 = static_cast<int>(y / scale);
                // At scale 0.5, target column 3 averages source columns 6 and 7. When enlarging,
                // the range can come out empty (at 1.25, column 0 would run from 0 to 0), so it is
                // widened to at least one pixel.
                const int sx1 = std::max(sx0 + 1, static_cast<int>((x + 1) / scale)), sy1 = std::max(sy0 + 1, static_cast<int>((y + 1) / scale));
                float acc[4] = {0, 0, 0, 0};
                int n = 0;
                for (int sy = sy0; sy < std::min(sy1, b.height); ++sy)
                    for (int sx = sx0; sx < std::min(sx1, b.width); ++sx) {
                        const std::uint32_t px = b.at(sx, flipY ? b.height - 1 - sy : sy);
                        const float a = (px & 0xFF) / 255.0f;
                        // Colour is weighted by alpha before averaging, otherwise the hidden
                        // colour of transparent pixels would tint the sprite's edges.
                        acc[0] += ((px >> 24) & 0xFF) / 255.0f * a;
                        acc[1] += ((px >> 16) & 0xFF) / 255.0f * a;
                        acc[2] += ((px >> 8) & 0xFF) / 255.0f * a;
                        acc[3] += a;
                        ++n;
                    }
                // Rounding can put the whole range past the bitmap's edge; skipping it avoids a
                // division by zero.
                if (n == 0) continue;
                float* p = &rgb[static_cast<std::size_t>((ty * w + tx) * 3)];
                const float a = acc[3] / n;
                // The averaged colour already includes its alpha, so only the background is
                // scaled. One opaque white and one clear pixel give colour 0.5 and alpha 0.5; over
                // 0.2 that makes 0.5 + 0.2 × 0.5 = 0.6.
                for (int i = 0; i < 3; ++i) p[i] = acc[i] / n + p[i] * (1 - a);
            }
    }
    // Draws a bitmap scaled by `scale` with bilinear filtering: smooth when enlarged.
    void blitSmooth(const eng::Bitmap& b, float ox, float oy, float scale) {
        // Reads one pixel with its colour multiplied by alpha. Coordinates are clamped because the
        // interpolation below asks for neighbours one step outside the bitmap, and the edge pixel
        // then stands in for them.
        auto texel = [&b](int x, int y, float* out) {
            x = std::clamp(x, 0, b.width - 1);
            y = std::clamp(y, 0, b.height - 1);
            const std::uint32_t px = b.at(x, y);
            const float a = (px & 0xFF) / 255.0f;
            for (int i = 0; i < 3; ++i) out[i] = ((px >> (24 - 8 * i)) & 0xFF) / 255.0f * a;
            out[3] = a;
        };
        for (int ty = std::max(0, static_cast<int>(oy)); ty < std::min(h, static_cast<int>(oy + b.height * scale) + 1); ++ty)
            for (int tx = std::max(0, static_cast<int>(ox)); tx < std::min(w, static_cast<int>(ox + b.width * scale) + 1); ++tx) {
                // Maps the centre of a target pixel to source coordinates in which whole numbers
                // are pixel centres. At scale 2 with no offset, targets 0 and 1 land at -0.25 and
                // 0.25, evenly around source pixel 0.
                const float sx = (tx + 0.5f - ox) / scale - 0.5f, sy = (ty + 0.5f - oy) / scale - 0.5f;
                // Source pixels reach half a unit to each side of their centres, so anything
                // beyond these limits lies outside the bitmap.
                if (sx < -0.5f || sy < -0.5f || sx > b.width - 0.5f || sy > b.height - 0.5f) continue;
                // floor is needed because the coordinate can be negative: -0.25 must give pixel -1
                // with weight 0.75, while a plain cast would give pixel 0 and a negative weight.
                const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
                const float fx = sx - x0, fy = sy - y0;
                float c00[4], c10[4], c01[4], c11[4];
                texel(x0, y0, c00);
                texel(x0 + 1, y0, c10);
                texel(x0, y0 + 1, c01);
                texel(x0 + 1, y0 + 1, c11);
                float c[4];
                for (int i = 0; i < 4; ++i)
                    c[i] = (c00[i] * (1 - fx) + c10[i] * fx) * (1 - fy) + (c01[i] * (1 - fx) + c11[i] * fx) * fy;
                float* p = &rgb[static_cast<std::size_t>((ty * w + tx) * 3)];
                for (int i = 0; i < 3; ++i) p[i] = c[i] + p[i] * (1 - c[3]);
            }
    }
};

// Computes the running CRC-32 that PNG uses, one byte at a time through a table built on the first
// call. The result lacks the final inversion, which the caller must apply; this lets a returned
// value be passed back in as c to continue over more data.
std::uint32_t crc(const std::uint8_t* data, std::size_t n, std::uint32_t c = 0xFFFFFFFFu) {
    static std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t v = i;
            for (int k = 0; k < 8; ++k) v = (v & 1) ? 0xEDB88320u ^ (v >> 1) : v >> 1;
            t[i] = v;
        }
        return t;
    }();
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c;
}

// A PNG with stored (uncompressed) deflate blocks: large, but needs no library.
void writePng(const std::filesystem::path& path, const Image& img) {
    // PNG wants a filter byte ahead of each row, here 0 for no filter, hence width × 3 + 1 bytes
    // per row.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(img.h * (img.w * 3 + 1)));
    for (int y = 0; y < img.h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < img.w * 3; ++x)
            raw.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(img.rgb[static_cast<std::size_t>(y * img.w * 3 + x)], 0.0f, 1.0f) * 255)));
    }
    // The two-byte zlib header. The stream around the deflate blocks is this header in front and
    // an Adler-32 checksum behind.
    std::vector<std::uint8_t> z{0x78, 0x01};
    // Adler-32 runs over the uncompressed bytes, filter bytes included. Taking the remainder at
    // each step keeps both sums below 65521, so they fit the two 16-bit halves of the checksum.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length field has 16 bits, so the data is cut into pieces of at most 65535
    // bytes. 150000 bytes become blocks of 65535, 65535 and 18930.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The first byte is 1 only on the last block and tells the decoder where to stop. The
        // length follows, low byte first, and then its complement, which decoders check.
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(n & 0xFF);
        z.push_back((n >> 8) & 0xFF);
        z.push_back(~n & 0xFF);
        z.push_back((~n >> 8) & 0xFF);
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    }
    const std::uint32_t adler = (b << 16) | a;
    // Unlike the block lengths, the checksum is stored high byte first.
    for (int s = 24; s >= 0; s -= 8) z.push_back((adler >> s) & 0xFF);

    std::ofstream out(path, std::ios::binary);
    const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    out.write(reinterpret_cast<const char*>(sig), 8);
    // Writes one PNG chunk: length, type, data, CRC. The length counts the data alone, but the CRC
    // covers the type as well, which is why both are joined in one buffer.
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> buf(type, type + 4);
        buf.insert(buf.end(), data.begin(), data.end());
        const std::uint32_t n = static_cast<std::uint32_t>(data.size());
        const std::uint8_t len[4] = {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
        out.write(reinterpret_cast<const char*>(len), 4);
        out.write(reinterpret_cast<const char*>(buf.data()), static_cast<long>(buf.size()));
        const std::uint32_t c = crc(buf.data(), buf.size()) ^ 0xFFFFFFFFu;
        const std::uint8_t cb[4] = {static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
        out.write(reinterpret_cast<const char*>(cb), 4);
    };
    auto be32 = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    };
    std::vector<std::uint8_t> ihdr = be32(static_cast<std::uint32_t>(img.w));
    const auto hh = be32(static_cast<std::uint32_t>(img.h));
    ihdr.insert(ihdr.end(), hh.begin(), hh.end());
    // Eight bits per channel and colour type 2, plain RGB, which must match the three bytes per
    // pixel written above; then the standard compression and filter methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", {});
    std::printf("wrote %s (%dx%d)\n", path.c_str(), img.w, img.h);
}

// Lays sprites out in rows, each scaled so that it fits a cell of `cell` pixels.
void sheet(const std::filesystem::path& path, const std::vector<eng::SpritePtr>& sprites, int cell, int columns, std::uint32_t bg) {
    // Rounds up, so a partly filled last row gets its space: 15 sprites in 7 columns need 3 rows.
    const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
    Image img(columns * cell, rows * cell, bg);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const eng::Sprite& s = *sprites[i];
        // Leaves 8 pixels free in the cell and never enlarges. In a 200-pixel cell a 400 × 200
        // sprite gets 192 / 400 = 0.48 and is drawn at 192 × 96.
        const float scale = std::min(1.0f, std::min(static_cast<float>(cell - 8) / s.width(), static_cast<float>(cell - 8) / s.height()));
        const int cx = static_cast<int>(i) % columns * cell, cy = static_cast<int>(i) / columns * cell;
        img.blit(s.image(), cx + (cell - static_cast<int>(s.width() * scale)) / 2, cy + (cell - static_cast<int>(s.height() * scale)) / 2, scale);
        std::printf("  [%zu] %s %dx%d\n", i, s.name().c_str(), s.width(), s.height());
    }
    writePng(path, img);
}

void writeWav(const std::filesystem::path& path, const eng::AudioClip& clip, std::size_t maxFrames) {
    // A limit longer than the clip has no effect; the file then holds the whole clip.
    const std::size_t n = std::min(clip.frames, maxFrames);
    std::vector<float> buf(n);
    clip.samples->render(0, buf);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size of what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then two bytes per sample.
    u32(static_cast<std::uint32_t>(36 + n * 2));
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM, followed by one channel. The byte rate, the two-byte frame
    // size and the 16 bits below depend on that choice and must change with it.
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(clip.sampleRate));
    u32(static_cast<std::uint32_t>(clip.sampleRate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(static_cast<std::uint32_t>(n * 2));
    float peak = 0;
    for (float v : buf) {
        // Measured before the clamp, so a printed peak above 1 reveals a clip that gets cut off.
        peak = std::max(peak, std::fabs(v));
        // Without the clamp a sample above 1 would not fit in 16 bits and would wrap round to the
        // opposite sign.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    }
    std::printf("wrote %s (%.2f s, peak %.3f)\n", path.c_str(), static_cast<double>(n) / clip.sampleRate, static_cast<double>(peak));
}

// A mock frame of a run at 1280 x 720, to judge whether everything reads as one game.
void mockRun(const std::filesystem::path& path) {
    using content::ArtId;
    const int W = 1280, H = 720;
    // 720 / 6.4 = 112.5, so the picture shows x from about -5.69 to 5.69 and y from -3.2 to 3.2.
    const float unit = H / 6.4f;  // pixels per world unit
    Image img(W, H, 0);
    auto art = [](ArtId id) { return content::sprite(id); };
    auto put = [&](const eng::SpritePtr& s, float wx, float wy, bool flip = false, float extra = 1) {
        // world position (0, 0) is the middle of the view, y up
        const float k = unit / s->pixelsPerUnit() * extra;
        // Centres the sprite on its world point. x = -1.2 lies 135 pixels left of the middle, at
        // 505, before half the drawn width is taken off.
        const int px = static_cast<int>(W / 2 + wx * unit - s->width() * k * 0.5f);
        const int py = static_cast<int>(H / 2 - wy * unit - s->height() * k * 0.5f);
        img.blit(s->image(), px, py, k, flip);
    };
    // Later draws cover earlier ones, so the background comes first and the interface last; the
    // flame goes under the craft and the shield ring over it.
    img.blit(art(ArtId::Background1)->image(), 0, 0, 1.25f);
    // a column from below with a seam of energy, and one from above
    for (int i = 0; i < 3; ++i) put(art(ArtId::Pillar), -1.2f, -3.2f + 1.6f * i - 1.6f);
    put(art(ArtId::PillarCap), -1.2f, -0.15f);
    for (int i = 0; i < 2; ++i) put(art(ArtId::Pillar), 3.4f, 3.2f - 1.6f * i + 0.3f);
    put(art(ArtId::PillarCap), 3.4f, 1.55f, true);
    for (int i = 0; i < 3; ++i) put(art(ArtId::DeadlyEdge), 1.6f, -3.0f + 1.6f * i);
    put(art(ArtId::Asteroid1), 0.6f, 2.3f);
    put(art(ArtId::Asteroid3), 5.1f, -2.1f);
    put(art(ArtId::AsteroidBig), -4.8f, 2.4f);
    put(art(ArtId::CrystalSmall), 0.4f, 0.2f);
    put(art(ArtId::CrystalSmall), 0.9f, 0.5f);
    put(art(ArtId::CrystalBig), 2.4f, -0.9f);
    put(art(ArtId::EnemyJelly), 4.4f, -0.6f);
    put(art(ArtId::EnemyDrone), 2.4f, 2.4f);
    put(art(ArtId::EnemyEye), 5.0f, 0.9f);
    put(art(ArtId::WarningMarker), 5.3f, -1.2f, false, 0.8f);
    put(art(ArtId::Portal), -2.9f, -1.9f);
    put(art(ArtId::Rocket), -2.4f, 1.1f);
    put(art(ArtId::ThrustFlame), -4.2f, -0.55f);
    put(content::saucerSprite(7), -4.2f, 0.0f);
    put(art(ArtId::ShieldRing), -4.2f, 0.0f);
    put(art(ArtId::Explosion), 1.6f, 1.4f, false, 0.7f);
    put(art(ArtId::Smoke), -5.0f, -2.6f, false, 0.8f);
    // the interface: lives, gems, fuel and super gauges, pause
    auto ui = [&](ArtId id, int x, int y, float k) { img.blit(art(id)->image(), x, y, k); };
    for (int i = 0; i < 3; ++i) ui(ArtId::IconHeart, 20 + i * 56, 18, 0.42f);
    ui(ArtId::IconGem, 20, 76, 0.42f);
    ui(ArtId::IconFuel, 1280 - 330, 18, 0.42f);
    ui(ArtId::BarBack, 1280 - 276, 22, 0.9f);
    {
        const auto& fill = art(ArtId::BarFill)->image();
        // A copy, so that clearing pixels leaves the shared sprite as it was. The right 40 percent
        // becomes fully transparent, which shows the gauge at 60 percent over its back plate.
        eng::Bitmap part = fill;
        for (int y = 0; y < part.height; ++y)
            for (int x = part.width * 6 / 10; x < part.width; ++x) part.pixels[static_cast<std::size_t>(y * part.width + x)] = 0;
        img.blit(part, 1280 - 276, 22, 0.9f);
    }
    ui(ArtId::IconSuper, 1280 - 330, 72, 0.42f);
    ui(ArtId::BarBack, 1280 - 276, 76, 0.9f);
    ui(ArtId::ButtonRound, 610, 10, 0.33f);
    ui(ArtId::IconPause, 622, 22, 0.43f);
    writePng(path, img);
}

// Takes both ends and everything between them in the enum's order, so inserting or moving an ArtId
// changes which sheet a sprite lands on.
std::vector<eng::SpritePtr> pick(content::ArtId from, content::ArtId to) {
    std::vector<eng::SpritePtr> out;
    for (int i = static_cast<int>(from); i <= static_cast<int>(to); ++i) out.push_back(content::sprite(static_cast<content::ArtId>(i)));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [--wav] [--seconds N] [--one SPRITE_NAME] [--icon SIZE]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool wav = false;
    // Large enough to act as no limit, since writeWav stops at the clip's own end.
    double seconds = 1e9;
    std::string one;
    int icon = 0;
    // An option that needs a value is accepted only if another argument follows; "--seconds" in
    // last place falls through to the unknown argument error and exit code 2.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--wav") wav = true;
        else if (a == "--seconds" && i + 1 < argc) seconds = std::stod(argv[++i]);
        else if (a == "--one" && i + 1 < argc) one = argv[++i];
        else if (a == "--icon" && i + 1 < argc) icon = std::stoi(argv[++i]);
        else {
            std::fprintf(stderr, "unknown argument: %s\n", a.c_str());
            return 2;
        }
    }
    using content::ArtId;
    // Handled before the icons and the sheets, and returns either way, so the other options have
    // no effect alongside it.
    if (!one.empty()) {
        // one sprite at full size, by name
        for (const auto& s : content::allSprites()) {
            if (s->name() != one) continue;
            Image img(s->width(), s->height(), 0x0c0b2e);
            img.blit(s->image(), 0, 0);
            writePng(dir / (one + ".png"), img);
            return 0;
        }
        std::fprintf(stderr, "no sprite named %s\n", one.c_str());
        return 1;
    }
    if (icon > 0) {
        // The default craft on the night sky; a maskable icon keeps it inside the central circle
        // that a phone's launcher may cut out.
        const auto craft = content::saucerSprite(0);
        for (const auto& [name, fill] : {std::pair{"icon-", 0.9f}, std::pair{"icon-maskable-", 0.62f}}) {
            Image img(icon, icon, 0x0c0b2e, false);
            // The fill is the craft's share of the icon's width. At size 192 it is drawn about 173
            // pixels wide for 0.9 and 119 for 0.62.
            const float scale = icon * fill / static_cast<float>(craft->width());
            img.blitSmooth(craft->image(), (icon - craft->width() * scale) / 2, (icon - craft->height() * scale) / 2, scale);
            writePng(dir / (name + std::to_string(icon) + ".png"), img);
        }
        return 0;
    }
    std::vector<eng::SpritePtr> skins;
    for (int i = 0; i < content::kSkinCount; ++i) skins.push_back(content::saucerSprite(i));
    sheet(dir / "skins.png", skins, 208, 7, 0x0c0b2e);
    mockRun(dir / "mock_run.png");
    sheet(dir / "craft.png", pick(ArtId::ThrustFlame, ArtId::Sparkle), 256, 6, 0x0c0b2e);
    sheet(dir / "world.png", pick(ArtId::Asteroid1, ArtId::ExplosionFrame6), 200, 8, 0x0c0b2e);
    sheet(dir / "ui.png", pick(ArtId::IconGem, ArtId::Logo), 200, 8, 0x1c1350);
    sheet(dir / "screens.png", pick(ArtId::Background1, ArtId::MarnPortrait), 520, 3, 0x202020);
    // Each repeating background twice side by side: a seam would show in the middle.
    for (ArtId id : {ArtId::Background1, ArtId::Background2, ArtId::Background3, ArtId::Background4, ArtId::BonusBackground,
                     ArtId::PortalFlash, ArtId::SpeedLines}) {
        const auto s = content::sprite(id);
        Image img(s->width(), s->height() / 2, 0);
        // Three half-size copies sit edge to edge. For a sprite 1000 wide they start at -250, 250
        // and 750, so one whole copy shows between two halves and the joins fall at 250 and 750.
        img.blit(s->image(), -s->width() / 4, 0, 0.5f);
        img.blit(s->image(), s->width() / 4, 0, 0.5f);
        img.blit(s->image(), s->width() * 3 / 4, 0, 0.5f);
        writePng(dir / ("tile_" + s->name() + ".png"), img);
    }
    if (wav) {
        // The limit is turned into frames at 44100 per second, whatever rate a clip itself has.
        const auto frames = static_cast<std::size_t>(seconds * 44100);
        auto all = [&](const std::string& prefix, const std::vector<eng::ClipPtr>& clips) {
            // The prefix keeps music and effects apart in the one output directory; clips that
            // share both prefix and name would overwrite each other.
            for (const auto& c : clips) writeWav(dir / (prefix + c->name + ".wav"), *c, frames);
        };
        all("music_", content::musicRegular());
        all("music_", content::musicTop());
        all("music_", content::musicBonus());
        all("fx_", content::allEffectClips());
    }
    return 0;
}
