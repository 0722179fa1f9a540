/*
 * Writes bitmaps as PNG files without compressing them, and reads back PNG files whose image data
 * is stored the same way. Encoding lays out filtered rows, wraps them in stored deflate blocks and
 * puts those into checksummed chunks; decoding undoes these steps in reverse, checking lengths
 * before it reads. Pixels are 0xRRGGBBAA on both sides. The reader takes more than the writer
 * makes: all five row filters, and image data split over several chunks. Failures come back as a
 * false or empty result with the reason in `error`.
 */
#include "platform/sdl/png.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sdl {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kStoredBlock = 65535;  // the largest stored deflate block

// One entry per byte value, each the result of eight bitwise steps with the reflected CRC-32
// polynomial, so crc can take a whole byte per step. Built on first use.
const std::array<std::uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Returns the running value without the final inversion, so callers must xor it with 0xFFFFFFFF
// themselves.
std::uint32_t crc(const std::uint8_t* data, std::size_t n, std::uint32_t c = 0xFFFFFFFFu) {
    const auto& t = crcTable();
    for (std::size_t i = 0; i < n; ++i) c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c;
}

// Reducing at each byte keeps both sums below 65521, so they fit the 16-bit halves of the result.
// The single byte 97 gives a = 98 and b = 98, hence 0x00620062.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t get32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The length counts the data alone, while the checksum covers the type and the data. That is why
// `start` is taken after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c. For 50, 60,
// 40 the estimate is 70 and the distances are 20, 10, 30, so b wins. Ties must go to a, then b, as
// the PNG format fixes that order.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

// `image.pixels` must hold at least width * height entries. Without alpha the low byte of each
// pixel is dropped.
std::vector<std::uint8_t> encodePng(const eng::Bitmap& image, bool withAlpha) {
    const std::size_t channels = withAlpha ? 4 : 3;
    const auto w = static_cast<std::size_t>(image.width), h = static_cast<std::size_t>(image.height);

    // Rows, each behind filter byte 0 (none).
    std::vector<std::uint8_t> raw;
    raw.reserve(h * (1 + w * channels));
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(0);
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = image.pixels[y * w + x];
            raw.push_back(static_cast<std::uint8_t>(p >> 24));
            raw.push_back(static_cast<std::uint8_t>(p >> 16));
            raw.push_back(static_cast<std::uint8_t>(p >> 8));
            if (withAlpha) raw.push_back(static_cast<std::uint8_t>(p));
        }
    }

    std::vector<std::uint8_t> z{0x78, 0x01};  // deflate, 32K window, no preset dictionary
    z.reserve(raw.size() + raw.size() / kStoredBlock * 5 + 16);
    std::size_t at = 0;
    // Each block has a last flag, its length low byte first, and the length's complement. Seven
    // raw bytes get the header 01 07 00 F8 FF; 65536 bytes need two blocks, of 65535 and 1. The
    // loop tests at its end so that empty data still gets its one final block.
    do {
        const std::size_t n = std::min(kStoredBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    put32(z, adler32(raw));

    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    // Bit depth 8, then colour type 6 (RGBA) or 2 (RGB); the zeros are compression, filter method
    // and no interlacing.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(withAlpha ? 6 : 2), 0, 0, 0});

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, const eng::Bitmap& image, bool withAlpha, std::string& error) {
    const auto bytes = encodePng(image, withAlpha);
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::string tmp = path + ".tmp";
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed write leaves the stream in error, so this one test covers both the write and
        // the flush.
        if (!f.flush()) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// Walks the chunks up to IEND, then unpacks the stored blocks, then undoes the row filters.
// `error` is set only on failure.
std::optional<eng::Bitmap> decodePng(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        error = "not a PNG file";
        return std::nullopt;
    }
    std::size_t at = kSignature.size();
    std::uint32_t width = 0, height = 0;
    int colourType = -1;
    std::vector<std::uint8_t> z;
    bool ended = false;
    while (!ended) {
        // Twelve bytes is the least a chunk takes: length, type and checksum. With that known, the
        // subtraction in the next length check cannot wrap below zero.
        if (at + 12 > bytes.size()) {
            error = "the file ends inside a chunk";
            return std::nullopt;
        }
        const std::uint32_t len = get32(&bytes[at]);
        if (len > bytes.size() - at - 12) {
            error = "the file ends inside a chunk";
            return std::nullopt;
        }
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint8_t* data = &bytes[at + 8];
        if ((crc(type, len + 4) ^ 0xFFFFFFFFu) != get32(data + len)) {
            error = "a chunk's checksum is wrong";
            return std::nullopt;
        }
        if (std::memcmp(type, "IHDR", 4) == 0 && len == 13) {
            width = get32(data);
            height = get32(data + 4);
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) {
                error = "only 8-bit RGB or RGBA without interlacing is read";
                return std::nullopt;
            }
            colourType = data[9];
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // One deflate stream may be cut anywhere between IDAT chunks, so the pieces are joined
            // before any of it is parsed.
            z.insert(z.end(), data, data + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + len;
    }
    // colourType stays -1 if no 13-byte IHDR was found. The size limit also lets both sides fit an
    // int and keeps the largest raw size, 16384 * 65537 bytes, within 32 bits.
    if (colourType < 0 || width == 0 || height == 0 || width > 16384 || height > 16384) {
        error = "no usable image header";
        return std::nullopt;
    }

    // Stored deflate blocks only.
    std::vector<std::uint8_t> raw;
    std::size_t zi = 2;
    if (z.size() < 2 || (z[0] & 0x0F) != 8) {
        error = "not a deflate stream";
        return std::nullopt;
    }
    for (bool last = false; !last;) {
        if (zi + 5 > z.size()) {
            error = "the image data ends early";
            return std::nullopt;
        }
        // Bit 0 marks the last block and the next two bits give its type, 0 being stored. Stored
        // blocks end on a byte boundary, so each header starts on a fresh byte.
        last = z[zi] & 1;
        if (((z[zi] >> 1) & 3) != 0) {
            error = "compressed image data is not read (only stored blocks)";
            return std::nullopt;
        }
        const std::size_t n = z[zi + 1] | (std::size_t{z[zi + 2]} << 8);
        zi += 5;
        if (zi + n > z.size()) {
            error = "the image data ends early";
            return std::nullopt;
        }
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(zi), z.begin() + static_cast<std::ptrdiff_t>(zi + n));
        zi += n;
    }

    const std::size_t channels = colourType == 6 ? 4 : 3;
    const std::size_t stride = width * channels;
    // Each row has one filter byte ahead of its pixels. This check keeps the row reads below
    // inside `raw`; bytes beyond the image are ignored.
    if (raw.size() < height * (stride + 1)) {
        error = "the image data is shorter than the image";
        return std::nullopt;
    }
    eng::Bitmap out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    // The row above the first one counts as zeros.
    std::vector<std::uint8_t> prev(stride, 0), row(stride);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* src = &raw[y * (stride + 1) + 1];
        for (std::size_t i = 0; i < stride; ++i) {
            // Filters work on bytes one whole pixel apart, so the first pixel of a row has zeros
            // to its left. Going left to right, row[i - channels] is already decoded.
            const int a = i >= channels ? row[i - channels] : 0;
            const int b = prev[i];
            const int c = i >= channels ? prev[i - channels] : 0;
            int v = src[i];
            switch (filter) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                case 3: v += (a + b) / 2; break;
                case 4: v += paeth(a, b, c); break;
                default: error = "unknown row filter"; return std::nullopt;
            }
            // The cast keeps the sum modulo 256, as the filters require: 250 plus a left neighbour
            // of 10 gives 4.
            row[i] = static_cast<std::uint8_t>(v);
        }
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* p = &row[x * channels];
            const std::uint32_t alpha = channels == 4 ? p[3] : 255;
            out.pixels[y * width + x] = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | alpha;
        }
        // The decoded row becomes the one above; the old buffer is fully overwritten on the next
        // pass.
        std::swap(prev, row);
    }
    return out;
}

// Loads the whole file first. Only a failure to open names the path in `error`; decoding errors
// come without it.
std::optional<eng::Bitmap> readPng(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return decodePng(bytes, error);
}

}  // namespace sdl
