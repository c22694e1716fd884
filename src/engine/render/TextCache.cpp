/*
 * Breaks text into measured lines and turns single lines into textures, keeping fonts and a
 * bounded number of textures between calls. Layout() splits at newlines, AppendLine() wraps each
 * paragraph and PushLine() stores a line, shortened if asked; none of them renders anything.
 * Texture() then serves one line at a time from _entries, ordered from most to least recently
 * used, with _index finding an entry by text and font. The index keys view the strings inside the
 * entries, so an entry must outlive its key.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <functional>

#include <SDL_render.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr std::string_view ELLIPSIS = "...";

// Bytes of the UTF-8 sequence starting with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // The lead byte's high bits give the length: 0xC3 shifts to 0x6 and starts two bytes, 0xE2
    // shifts to 0xE and starts three.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // stray continuation byte: step over it alone
}

std::string_view TrimTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
    const std::size_t h = std::hash<std::string_view>{}(key.Text);
    return h ^ (std::hash<const void*>{}(key.Owner) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// A capacity of at least 1 matters to Texture(), which evicts after adding and then returns the
// entry it just added.
TextCache::TextCache(SDL_Renderer* renderer, std::size_t capacity)
    : _renderer(renderer),
      _capacity(std::max<std::size_t>(1, capacity)),
      _stylePaths{REGULAR_FONT_PATH, BOLD_FONT_PATH} {
    // SDL_ttf counts its initialisations, so every cache can hold one.
    if (TTF_Init() != 0) Log::Error(std::string("cannot initialise fonts: ") + TTF_GetError(), "TextCache");
    _index.reserve(_capacity);
}

TextCache::~TextCache() {
    Clear();
    // _styleFonts only points into _fonts, and the fonts must be gone before SDL_ttf shuts down.
    _styleFonts.clear();
    _fonts.clear();
    TTF_Quit();
}

// Fonts already open stay in _fonts, so Font pointers held by layouts and cached entries remain
// valid.
void TextCache::SetFontPath(FontStyle style, std::filesystem::path path) {
    _stylePaths[static_cast<std::size_t>(style)] = std::move(path);
    // Forget the style's fonts so the next lookup opens the new file.
    std::erase_if(_styleFonts,
                  [style](const auto& item) { return item.first.first == static_cast<int>(style); });
}

Font* TextCache::GetFont(FontStyle style, int pixelSize) {
    const std::pair<int, int> key{static_cast<int>(style), pixelSize};
    if (const auto it = _styleFonts.find(key); it != _styleFonts.end()) return it->second;
    Font* font = GetFont(_stylePaths[static_cast<std::size_t>(style)], pixelSize);
    // A null result is remembered too, until SetFontPath() clears the style.
    _styleFonts.emplace(key, font);
    return font;
}

Font* TextCache::GetFont(const std::filesystem::path& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    if (const auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    // A path that failed once is not tried again at another size; a size of zero or less returns
    // null without marking the path.
    if (pixelSize <= 0 || _missingReported.contains(path)) return nullptr;
    std::unique_ptr<Font> font = Font::Open(path, pixelSize);
    if (!font) {
        _missingReported.insert(path);
        return nullptr;
    }
    return _fonts.emplace(std::move(key), std::move(font)).first->second.get();
}

glm::vec2 TextCache::Measure(std::string_view text, FontStyle style, int pixelSize) {
    Font* font = GetFont(style, pixelSize);
    return font ? Measure(text, *font) : glm::vec2(0.0f);
}

// Newlines add no height here; the result is one line high whatever the text.
glm::vec2 TextCache::Measure(std::string_view text, Font& font) {
    return {font.Measure(text), font.LineHeight()};
}

void TextCache::Layout(std::string_view text, FontStyle style, int pixelSize, float maxWidth, bool wrap,
                       TextOverflow overflow, TextLayout& out) {
    Layout(text, GetFont(style, pixelSize), maxWidth, wrap, overflow, out);
}

TextLayout TextCache::Layout(std::string_view text, FontStyle style, int pixelSize, float maxWidth, bool wrap,
                             TextOverflow overflow) {
    TextLayout layout;
    Layout(text, style, pixelSize, maxWidth, wrap, overflow, layout);
    return layout;
}

void TextCache::Layout(std::string_view text, Font* font, float maxWidth, bool wrap, TextOverflow overflow,
                       TextLayout& out) {
    out.TextFont = font;
    out.MaxWidth = maxWidth;
    out.Overflow = overflow;
    out.LineHeight = font ? font->LineHeight() : 0.0f;
    // Lines are overwritten in place and the surplus is cut only at the end, so a reused layout
    // can keep its strings' memory.
    std::size_t used = 0;
    if (font && !text.empty()) {
        std::size_t start = 0;
        // With <= a trailing newline still gives an empty last line: for "a" and a newline the
        // size is 2, start reaches 2 and a second line is added.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            AppendLine(text.substr(start, end - start), *font, maxWidth, wrap, overflow, out, used);
            start = end + 1;
        }
    }
    out.Lines.resize(used);
    out.Bounds = {0.0f, out.LineHeight * float(used)};
    for (const TextLine& line : out.Lines) out.Bounds.x = std::max(out.Bounds.x, line.Width);
}

// One paragraph: greedy wrapping at spaces.
void TextCache::AppendLine(std::string_view line, Font& font, float maxWidth, bool wrap,
                           TextOverflow overflow, TextLayout& out, std::size_t& used) {
    if (!wrap || maxWidth <= 0.0f) {
        PushLine(line, font.Measure(line), font, maxWidth, overflow, out, used);
        return;
    }
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;  // end of the words accepted so far
    float lineWidth = 0.0f;
    std::size_t cursor = 0;
    while (cursor < line.size()) {
        std::size_t wordEnd = line.find(' ', cursor);
        if (wordEnd == std::string_view::npos) wordEnd = line.size();
        const std::string_view candidate = line.substr(lineStart, wordEnd - lineStart);
        const float width = font.Measure(candidate);
        // A word too wide on its own is still accepted when the line is empty; without the second
        // test the loop would never get past it. At 10 units a character and a limit of 50, "aa bb
        // cc" breaks before "cc", since "aa bb" is exactly 50.
        if (width > maxWidth && lineEnd > lineStart) {
            PushLine(TrimTrailingSpaces(line.substr(lineStart, lineEnd - lineStart)), lineWidth, font,
                     maxWidth, overflow, out, used);
            lineStart = cursor;
            lineEnd = cursor;
            continue;  // the word starts the next line
        }
        lineEnd = wordEnd;
        lineWidth = width;
        cursor = wordEnd;
        while (cursor < line.size() && line[cursor] == ' ') ++cursor;
    }
    // Also runs for an empty paragraph, so blank lines keep their height.
    PushLine(TrimTrailingSpaces(line.substr(lineStart, lineEnd - lineStart)), lineWidth, font, maxWidth,
             overflow, out, used);
}

void TextCache::PushLine(std::string_view line, float width, Font& font, float maxWidth,
                         TextOverflow overflow, TextLayout& out, std::size_t& used) {
    if (used == out.Lines.size()) out.Lines.emplace_back();
    TextLine& target = out.Lines[used++];
    if (overflow != TextOverflow::Ellipsis || maxWidth <= 0.0f || width <= maxWidth) {
        target.Text.assign(line);
        target.Width = width;
        return;
    }
    // The longest prefix (whole characters) that fits together with the ellipsis.
    std::size_t keep = 0;
    // The ellipsis stays even when it is wider than the limit by itself.
    float keptWidth = font.Measure(ELLIPSIS);
    for (std::size_t next = 0; next < line.size();) {
        next += SequenceLength(static_cast<unsigned char>(line[next]));
        target.Text.assign(line.substr(0, next)).append(ELLIPSIS);
        const float candidate = font.Measure(target.Text);
        // At 10 units a character and a limit of 70, "Settings" keeps four letters: "Sett..." is
        // 70 and "Setti..." is 80.
        if (candidate > maxWidth) break;
        keep = next;
        keptWidth = candidate;
    }
    target.Text.assign(TrimTrailingSpaces(line.substr(0, keep))).append(ELLIPSIS);
    target.Width = keptWidth;
}

// The pointer returned is good until its entry is evicted, which a later call for another line can
// do. Null means an empty line or a failed render.
const TextTexture* TextCache::Texture(std::string_view line, Font& font) {
    if (line.empty()) return nullptr;
    if (const auto it = _index.find(Key{line, &font}); it != _index.end()) {
        // Splicing relinks the node without moving it, so the iterator in the index stays valid.
        _entries.splice(_entries.begin(), _entries, it->second);
        return it->second->Value.Texture ? &it->second->Value : nullptr;
    }
    _entries.push_front(Entry{std::string(line), &font, {}});
    Entry& entry = _entries.front();
    // A failed render is cached too, so a bad string costs one error line, not one per frame.
    RenderEntry(entry, font);
    // The key views the entry's own copy of the text, since the caller's may not last.
    _index.emplace(Key{entry.Text, entry.Owner}, _entries.begin());
    EvictBeyond(_capacity);
    return entry.Value.Texture ? &entry.Value : nullptr;
}

bool TextCache::RenderEntry(Entry& entry, Font& font) {
    ++_texturesCreated;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font.Handle(), entry.Text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error(std::string("cannot render text: ") + TTF_GetError(), entry.Text);
        return false;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    entry.Value = {texture, TexturePixels::Of(_renderer, texture, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error(std::string("cannot upload text: ") + SDL_GetError(), entry.Text);
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

void TextCache::EvictBeyond(std::size_t capacity) {
    while (_entries.size() > capacity) {
        Entry& last = _entries.back();
        // The key reads the entry's text, so it has to go before the entry does.
        _index.erase(Key{last.Text, last.Owner});
        if (last.Value.Texture) SDL_DestroyTexture(last.Value.Texture);
        _entries.pop_back();
    }
}

void TextCache::SetCapacity(std::size_t capacity) {
    _capacity = std::max<std::size_t>(1, capacity);
    EvictBeyond(_capacity);
}

// Drops textures only, which ends the pointers Texture() gave out; fonts stay open.
void TextCache::Clear() {
    EvictBeyond(0);
}

}  // namespace engine
