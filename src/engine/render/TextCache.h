#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/render/Font.h"
#include "engine/render/FontStyle.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextOverflow.h"
#include "engine/render/TextTexture.h"

struct SDL_Renderer;

namespace engine {

// Fonts by style or path and pixel size, text measuring and wrapping, and a cache of rendered
// text: each distinct (line, font) is rendered once into a white texture and reused until it is
// the least recently used entry beyond the capacity. Rendering text is the expensive part of a
// frame, so labels that do not change cost one texture copy.
class TextCache {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 512;
    static constexpr const char* REGULAR_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit TextCache(SDL_Renderer* renderer, std::size_t capacity = DEFAULT_CAPACITY);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }

    // Fonts opened from now on for this style come from `path`.
    void SetFontPath(FontStyle style, std::filesystem::path path);
    // Opened on first use and kept; null (one error line per file) when the file is missing.
    Font* GetFont(FontStyle style, int pixelSize);
    Font* GetFont(const std::filesystem::path& path, int pixelSize);

    // Width of the single line and the font's line height; zero without a font.
    glm::vec2 Measure(std::string_view text, FontStyle style, int pixelSize);
    glm::vec2 Measure(std::string_view text, Font& font);

    // Breaks text into lines at '\n' and, with `wrap`, at spaces so that lines fit `maxWidth`
    // (0: unbounded). A line still too wide (no wrap, or one long word) is kept whole for
    // clipping or shortened with "..." by `overflow`.
    void Layout(std::string_view text, Font* font, float maxWidth, bool wrap, TextOverflow overflow,
                TextLayout& out);
    void Layout(std::string_view text, FontStyle style, int pixelSize, float maxWidth, bool wrap,
                TextOverflow overflow, TextLayout& out);
    TextLayout Layout(std::string_view text, FontStyle style, int pixelSize, float maxWidth = 0.0f,
                      bool wrap = false, TextOverflow overflow = TextOverflow::Clip);

    // The cached texture of one line, rendered on first use; null for empty text or on failure.
    // Valid until the entry is evicted: use it at once.
    const TextTexture* Texture(std::string_view line, Font& font);

    std::size_t Count() const { return _entries.size(); }
    std::size_t Capacity() const { return _capacity; }
    void SetCapacity(std::size_t capacity);
    // How many text textures were rendered since construction: cache misses.
    std::uint64_t TexturesCreated() const { return _texturesCreated; }
    void Clear();

private:
    struct Entry {
        std::string Text;
        const Font* Owner;
        TextTexture Value;
    };
    struct Key {
        std::string_view Text;
        const Font* Owner;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    using EntryList = std::list<Entry>;

    void AppendLine(std::string_view line, Font& font, float maxWidth, bool wrap, TextOverflow overflow,
                    TextLayout& out, std::size_t& used);
    void PushLine(std::string_view line, float width, Font& font, float maxWidth, TextOverflow overflow,
                  TextLayout& out, std::size_t& used);
    bool RenderEntry(Entry& entry, Font& font);
    void EvictBeyond(std::size_t capacity);

    SDL_Renderer* _renderer;
    std::size_t _capacity;
    std::uint64_t _texturesCreated = 0;
    std::array<std::filesystem::path, 2> _stylePaths;
    std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<Font>> _fonts;
    std::map<std::pair<int, int>, Font*> _styleFonts;  // (style, size): no path built per lookup
    std::set<std::filesystem::path> _missingReported;
    EntryList _entries;                                            // most recently used first
    std::unordered_map<Key, EntryList::iterator, KeyHash> _index;  // keys view the entries' text
};

}  // namespace engine
