#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <SDL_pixels.h>
#include <SDL_surface.h>

namespace engine {

// Pixel access and the per-pixel arithmetic of SDL's software blits and fills over an XRGB8888
// surface, bit for bit: what SurfacePainter needs to draw what SDL would.
class SdlPixels {
public:
    static constexpr Uint32 OPAQUE = 255;
    // Two byte-wide lanes of a pixel, red and blue (or green and X), to work on in one multiply:
    // no product of two bytes reaches 2^16.
    static constexpr Uint32 LANES = 0x00FF00FF;

    struct Rgba {
        Uint32 R;
        Uint32 G;
        Uint32 B;
        Uint32 A;
    };

    static Uint32* Row(SDL_Surface& surface, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                         std::ptrdiff_t(y) * surface.pitch);
    }
    static const Uint32* Row(const SDL_Surface& surface, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                               std::ptrdiff_t(y) * surface.pitch);
    }
    static Uint32 Byte(Uint32 pixel, int shift) { return (pixel >> shift) & 0xFF; }

    // SDL's nearest-pixel stepping when its blitters scale `from` pixels to `to`: 16.16 fixed
    // point from half a step in. At(i) is the source pixel of destination pixel i; First(s) the
    // first destination pixel (of `limit`) whose source pixel is s or beyond.
    struct Nearest {
        Uint32 Start;
        Uint32 Step;
        Nearest(int from, int to) : Start(Uint32((from << 16) / to) / 2), Step(Uint32((from << 16) / to)) {}
        int At(int i) const { return int((Start + Uint32(i) * Step) >> 16); }
        int First(int source, int limit) const {
            const std::int64_t reach = (std::int64_t(source) << 16) - Start;
            if (reach <= 0) return 0;
            return int(std::min<std::int64_t>(limit, (reach + Step - 1) / Step));
        }
    };
    // The same for a copy that is not scaled.
    struct Unscaled {
        int At(int i) const { return i; }
        int First(int source, int limit) const { return source < 0 ? 0 : source < limit ? source : limit; }
    };
    static Uint32 Pack(Uint32 x, Uint32 r, Uint32 g, Uint32 b) { return x << 24 | r << 16 | g << 8 | b; }
    // A texture pixel, ARGB8888 or ABGR8888.
    static Rgba Unpack(Uint32 pixel, bool abgr) {
        return {Byte(pixel, abgr ? 0 : 16), Byte(pixel, 8), Byte(pixel, abgr ? 16 : 0), pixel >> 24};
    }

    // x / 255 rounded down in each lane, exact for lanes below 65535: (x + 1 + x / 256) / 256.
    static Uint32 DivideLanes(Uint32 x) { return ((x + 0x00010001 + ((x >> 8) & LANES)) >> 8) & LANES; }

    // The last step of SDL's blended fills and modulated blits: the frame's pixel scaled by `keep`
    // (255 minus the source alpha) and divided by 255, plus the premultiplied source, given as red
    // and blue lanes and green; the X byte is cleared.
    [[gnu::always_inline]] static Uint32 LayOver(Uint32 dst, Uint32 sourceRedBlue, Uint32 sourceGreen,
                                                 Uint32 keep) {
        return (DivideLanes((dst & LANES) * keep) + sourceRedBlue) | (Byte(dst, 8) * keep / 255 + sourceGreen)
                                                                         << 8;
    }

    // SDL's generated blitters: modulation, then premultiplication of a translucent source and the
    // blend, each product divided by 255; the X byte is cleared.
    [[gnu::always_inline]] static Uint32 BlendModulated(Uint32 dst, Rgba src, const Rgba& mod) {
        src = {src.R * mod.R / 255, src.G * mod.G / 255, src.B * mod.B / 255, src.A * mod.A / 255};
        if (src.A == 0) return dst & 0x00FFFFFF;
        if (src.A == OPAQUE) return Pack(0, src.R, src.G, src.B);
        const Uint32 keep = OPAQUE - src.A;
        return Pack(0, src.R * src.A / 255 + keep * Byte(dst, 16) / 255,
                    src.G * src.A / 255 + keep * Byte(dst, 8) / 255,
                    src.B * src.A / 255 + keep * Byte(dst, 0) / 255);
    }

    // BlendModulated for a white source pixel of alpha `a`: its colour is the tint's.
    [[gnu::always_inline]] static Uint32 BlendTintedWhite(Uint32 dst, Uint32 a, const Rgba& mod) {
        a = a * mod.A / 255;
        if (a == 0) return dst & 0x00FFFFFF;
        if (a == OPAQUE) return Pack(0, mod.R, mod.G, mod.B);
        return LayOver(dst, DivideLanes((mod.R << 16 | mod.B) * a), mod.G * a / 255, OPAQUE - a);
    }

    // BlendModulated with a white colour modulation: only the alpha is scaled.
    [[gnu::always_inline]] static Uint32 BlendAlphaModulated(Uint32 dst, Uint32 src, bool abgr,
                                                             Uint32 alphaMod) {
        const Uint32 a = (src >> 24) * alphaMod / 255;
        if (a == 0) return dst & 0x00FFFFFF;
        const Uint32 redBlue = abgr ? Byte(src, 0) << 16 | Byte(src, 16) : src & LANES;
        const Uint32 green = Byte(src, 8);
        if (a == OPAQUE) return redBlue | green << 8;
        return LayOver(dst, DivideLanes(redBlue * a), green * a / 255, OPAQUE - a);
    }

    // SDL's blend of ARGB8888 over XRGB8888 without modulation (its MMX path): products shifted
    // down by 8, the X byte blended as an alpha; no lane's sum passes a byte.
    [[gnu::always_inline]] static Uint32 BlendArgb(Uint32 dst, Uint32 src) {
        const Uint32 a = src >> 24;
        if (a == 0) return dst;
        if (a == OPAQUE) return src;
        const Uint32 keep = OPAQUE - a;
        auto blend = [&](Uint32 source, Uint32 target) {
            return (((source * a) >> 8) & LANES) + (((target * keep) >> 8) & LANES);
        };
        return blend(src & LANES, dst & LANES) | blend(Byte(src, 8) | OPAQUE << 16, (dst >> 8) & LANES) << 8;
    }

    // SDL's blend of ABGR8888 over XRGB8888 without modulation (its generic per-pixel alpha path):
    // the difference scaled by the alpha and shifted down by 8, rounding towards minus infinity.
    [[gnu::always_inline]] static Uint32 BlendAbgr(Uint32 dst, Uint32 src) {
        const Uint32 a = src >> 24;
        if (a == 0) return dst;
        const Rgba s = Unpack(src, true);
        if (a == OPAQUE) return Pack(OPAQUE, s.R, s.G, s.B);
        auto lane = [&](int shift, Uint32 value) {
            const int d = int(Byte(dst, shift));
            return Uint32(d + (((int(value) - d) * int(a)) >> 8));
        };
        const Uint32 x = a + ((Byte(dst, 24) * (OPAQUE - a)) >> 8);
        return Pack(x, lane(16, s.R), lane(8, s.G), lane(0, s.B));
    }

    // SDL's blended rectangle fill: the colour premultiplied once, each product divided by 255.
    [[gnu::always_inline]] static Uint32 BlendFill(Uint32 dst, const Rgba& premultiplied, Uint32 keep) {
        return Pack(0, keep * Byte(dst, 16) / 255 + premultiplied.R,
                    keep * Byte(dst, 8) / 255 + premultiplied.G, keep * Byte(dst, 0) / 255 + premultiplied.B);
    }
};

}  // namespace engine
