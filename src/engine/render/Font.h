#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

using TTF_Font = struct _TTF_Font;

namespace engine {

// A TrueType font opened at one pixel size. Fonts are owned by a TextCache; SDL_ttf must be
// initialised while any is open (the cache does that).
class Font {
public:
    // Null, with one error line, when the file cannot be opened.
    static std::unique_ptr<Font> Open(const std::filesystem::path& path, int pixelSize);

    // Only Open can make the token.
    class Token {
        friend class Font;
        Token() = default;
    };
    Font(Token, TTF_Font* font, std::filesystem::path path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TTF_Font* Handle() const { return _font; }
    int PixelSize() const { return _pixelSize; }
    const std::filesystem::path& Path() const { return _path; }
    // Distance between baselines of consecutive lines.
    float LineHeight() const { return _lineHeight; }
    // Width in pixels of one line of UTF-8 text.
    float Measure(std::string_view text) const;

private:
    TTF_Font* _font;
    std::filesystem::path _path;
    int _pixelSize;
    float _lineHeight;
    mutable std::string _scratch;  // SDL_ttf wants a terminated string
};

}  // namespace engine
