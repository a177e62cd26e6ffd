/*
 * Turns UTF-8 text into styled code points and swallows the tags on the way. StyleCharacters walks
 * the text and offers what follows a '<' to OpenTags, which keeps a stack of open colours and a
 * count of open bold tags. When a tag is refused, its '<' goes out as an ordinary character and
 * the scan goes on right behind it.
 */
#include "platform/render/text/rich_text.h"

#include <algorithm>
#include <utility>

#include "platform/base/text.h"

namespace tf {
namespace {

// Counted in code points after the '<' and including the '>', so a stray '<' costs a short search
// and not one through the whole text.
constexpr size_t kLongestTag = 24;

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"black", "#000000"},  {"blue", "#0000ff"}, {"green", "#008000"}, {"grey", "#808080"},
    {"orange", "#ffa500"}, {"red", "#ff0000"},  {"white", "#ffffff"}, {"yellow", "#ffff00"},
};

// The tags that are open at some point of a text.
class OpenTags {
public:
    // The style is held by reference and must outlive this object.
    explicit OpenTags(const TextStyle& style) : style_(style) {}

    // `tag` is in lower case and without its brackets. False when it is none after all.
    bool Apply(std::string_view tag) {
        constexpr std::string_view kColorTag = "color=";
        if (tag.starts_with(kColorTag)) return OpenColor(tag.substr(kColorTag.size()));
        // With no colour open this falls through to the refusal below, so a stray closing tag
        // stays visible. The same holds for bold.
        if (tag == "/color" && !colors_.empty()) {
            colors_.pop_back();
        } else if (tag == "b") {
            ++boldDepth_;
        } else if (tag == "/b" && boldDepth_ > 0) {
            --boldDepth_;
        } else {
            return false;
        }
        return true;
    }

    StyledCharacter Style(char32_t code) const {
        return {code, ToColor32(colors_.empty() ? style_.color : colors_.back()), style_.bold || boldDepth_ > 0};
    }

private:
    bool OpenColor(std::string_view value) {
        for (const auto& [name, digits] : kColorNames) {
            // The digits match no name, so the loop can run on after a replacement.
            if (value == name) value = digits;
        }
        const std::optional<Color> color = Color::Parse(value);
        if (!color) return false;
        // "#ff000080" has nine characters and keeps its own alpha. "#ff0000", or "red" turned into
        // it, has seven and takes the style's.
        const bool hasAlpha = value.size() == std::string_view("#rrggbbaa").size();
        colors_.push_back(hasAlpha ? *color : color->WithAlpha(style_.color.a));
        return true;
    }

    const TextStyle& style_;
    std::vector<Color> colors_;
    int boldDepth_ = 0;
};

}  // namespace

std::vector<StyledCharacter> StyleCharacters(std::string_view text, const TextStyle& style) {
    const std::u32string codes = ToCodePoints(text);
    OpenTags tags(style);
    std::vector<StyledCharacter> characters;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (style.richText && codes[i] == U'<') {
            const std::u32string_view rest = std::u32string_view(codes).substr(i + 1, kLongestTag);
            const size_t length = rest.find(U'>');
            if (length != std::u32string_view::npos && tags.Apply(ToLower(ToUtf8(rest.substr(0, length))))) {
                // Moves to the '>', and the loop's increment steps past it. For "<b>x", i goes
                // from 0 to 2 and then to 3, the 'x'.
                i += length + 1;
                continue;
            }
        }
        characters.push_back(tags.Style(codes[i]));
    }
    return characters;
}

}  // namespace tf
