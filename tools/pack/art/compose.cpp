/*
 * Builds one self-contained SVG text per sprite. ComposeDrawings gives each sprite a Composer of
 * its own, whose Gather follows the "like" chain and merges the parameters, and whose Draw then
 * copies every layer into a group. While Copy and CopyAttribute fill in expressions, they note in
 * the layer's Scope which ids are referred to, so the definitions can only be copied after the
 * layer's content. A draw element leads back through Gather and Draw, one level deeper.
 */
#include "tools/pack/art/compose.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "tools/pack/art/art_library.h"
#include "tools/pack/expression.h"

namespace pack {
namespace {

// Bounds both the "like" chain and sprites drawn inside sprites, which is how endless loops are
// caught without remembering the names passed.
constexpr int kMaxDepth = 16;
constexpr int kMaxSide = 4096;

using Names = std::set<std::string_view>;
const Names kNotParameters = {"id", "each", "if", "like"};
// On a draw element these go to the group around the drawn sprite; its other attributes become
// parameters for that sprite.
const Names kDrawGroupAttributes = {"transform", "opacity", "filter", "clip-path", "mask", "style"};
// These describe the file as a document. What else the root has, such as a fill, is meant to be
// inherited, so CopyFileStyles puts it on the layer's group.
const Names kRootOnlyAttributes = {"xmlns", "xmlns:xlink", "version", "id", "width", "height", "viewBox"};

// A sprite's elements, from its furthest base to itself, and the parameters that all of them are drawn with.
struct Layers {
    std::vector<SpriteSource> sources;
    Json parameters;
};

// One layer being copied. Its ids get a suffix, because another layer may use the same definitions with other
// parameters.
struct Scope {
    const ArtFile& file;
    std::string suffix;
    int depth = 0;
    // Both lists hold ids without the suffix. An id may be wanted several times; `defined` keeps
    // it from being copied twice.
    std::set<std::string> defined;
    std::vector<std::string> wanted;
};

void Recolour(pugi::xml_node element, const std::map<std::string, std::string>& colours) {
    for (pugi::xml_attribute attribute : element.attributes()) {
        std::string value = attribute.value();
        // A colour runs from its # to a space, semicolon or bracket, so "fill:#f00;" yields
        // "#f00", and it must match a pair letter for letter. The search goes on behind the # just
        // handled, so a replacement is not replaced again and two colours can be swapped.
        for (size_t at = 0; (at = value.find('#', at)) != std::string::npos; ++at) {
            const std::string colour = value.substr(at, value.find_first_of(" ;)", at) - at);
            if (colours.contains(colour)) value.replace(at, colour.size(), colours.at(colour));
        }
        attribute.set_value(value.c_str());
    }
    for (pugi::xml_node child : element) Recolour(child, colours);
}

std::map<std::string, std::string> ColourPairs(const std::string& text) {
    std::map<std::string, std::string> colours;
    for (const std::string& pair : Words(text)) {
        const size_t arrow = pair.find('>');
        if (arrow == std::string::npos) throw std::runtime_error("recolour wants pairs such as #f00>#00f");
        colours[pair.substr(0, arrow)] = pair.substr(arrow + 1);
    }
    return colours;
}

// One number stands for all.
template <size_t Count>
std::array<double, Count> Numbers(const Json& parameters, const std::string& key, const char* fallback) {
    const std::vector<std::string> words = Words(parameters.value(key, fallback));
    // Having no words fails here too, so the modulo below never divides by zero. With the single
    // word "0.5" it picks index 0 each time, giving 0.5 for every place.
    if (words.size() != 1 && words.size() != Count)
        throw std::runtime_error(fmt::format("{} wants {} numbers", key, Count));
    std::array<double, Count> numbers{};
    for (size_t i = 0; i < Count; ++i) numbers[i] = Number(words[i % words.size()]);
    return numbers;
}

class Composer {
public:
    explicit Composer(const ArtLibrary& library) : library_(library) {}

    Drawing Compose(const SpriteSource& sprite) {
        const Layers layers = Gather(sprite, Json::object());
        const Json& parameters = layers.parameters;
        const auto [width, height] = Numbers<2>(parameters, "size", "");
        if (std::min(width, height) < 1 || std::max(width, height) > kMaxSide) {
            throw std::runtime_error(fmt::format("the size must be from 1 to {}", kMaxSide));
        }
        // The pixel size is rounded up while the viewBox keeps the exact size: a width of 12.5
        // gives 13 pixels.
        Drawing drawing{.name = sprite.name,
                        .file = sprite.file->path,
                        .width = static_cast<int>(std::ceil(width)),
                        .height = static_cast<int>(std::ceil(height)),
                        .pivot = Numbers<2>(parameters, "pivot", "0.5"),
                        .border = Numbers<4>(parameters, "border", "0"),
                        .pixelsPerUnit = Numbers<1>(parameters, "ppu", "100")[0],
                        .alone = IsTrue(parameters.value("alone", ""))};

        pugi::xml_document document;
        pugi::xml_node root = document.append_child("svg");
        const std::string wholeSprite = fmt::format("0 0 {} {}", width, height);
        root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
        // A plain file's element is copied whole, with its own viewBox, so taking that viewBox
        // here as well would apply it twice.
        root.append_attribute("viewBox") =
            (sprite.IsPlainFile() ? wholeSprite : parameters.value("viewBox", wholeSprite)).c_str();
        Draw(layers, root, 0);
        std::ostringstream text;
        document.save(text, "", pugi::format_raw);
        drawing.svg = text.str();
        return drawing;
    }

private:
    // What is given holds over the sprite's own attributes, and those over its bases'.
    Layers Gather(SpriteSource sprite, Json parameters) const {
        std::vector<SpriteSource> sources;
        while (sources.size() < kMaxDepth) {
            const Json given = std::exchange(parameters, sprite.row);
            parameters.update(given);
            for (pugi::xml_attribute attribute : sprite.element.attributes()) {
                if (kNotParameters.contains(attribute.name()) || given.contains(attribute.name())) continue;
                const bool isName = attribute.name() == std::string_view("name");
                parameters[attribute.name()] = isName ? sprite.name : Interpolate(attribute.value(), "{", parameters);
            }
            // as_double reads the leading number, so "24px" counts as 24. A missing attribute
            // gives 0, which Compose refuses as a size.
            if (sprite.IsPlainFile() && !given.contains("size")) {
                parameters["size"] = fmt::format("{} {}", sprite.element.attribute("width").as_double(),
                                                 sprite.element.attribute("height").as_double());
            }
            // Bases go in front, because Draw paints in this order and the sprite has to end up on
            // top of them.
            sources.insert(sources.begin(), sprite);
            const pugi::xml_attribute like = sprite.element.attribute("like");
            if (!like) return {sources, parameters};
            // The base's name may itself hold expressions, so parameters gathered up to here can
            // choose the base.
            sprite = library_.FindSprite(Interpolate(like.value(), "{", parameters), *sprite.file);
        }
        throw std::runtime_error("a sprite is like itself");
    }

    void Draw(const Layers& layers, pugi::xml_node parent, int depth) {
        if (depth > kMaxDepth) throw std::runtime_error("a sprite draws itself");
        for (const SpriteSource& source : layers.sources) {
            // The counter runs on through nested sprites, so a sprite drawn twice gets two
            // suffixes and its ids stay apart.
            Scope scope{*source.file, fmt::format("-{}", ++scopes_), depth};
            pugi::xml_node group = parent.append_child("g");
            if (source.IsPlainFile()) {
                Copy(source.element, group, scope, layers.parameters);
            } else {
                CopyFileStyles(group, scope, layers.parameters);
                for (pugi::xml_node child : source.element) Copy(child, group, scope, layers.parameters);
            }
            // Has to follow the copying above, which is what fills scope.wanted.
            CopyWantedDefinitions(group.prepend_child("defs"), scope, layers.parameters);
        }
        // Runs once all layers and the sprites drawn inside them are in place, so it reaches those
        // too. An inner recolouring comes first: #f00>#00f inside and #00f>#0f0 outside turn #f00
        // into #0f0.
        if (layers.parameters.contains("recolour")) Recolour(parent, ColourPairs(layers.parameters["recolour"]));
    }

    static void CopyFileStyles(pugi::xml_node group, Scope& scope, const Json& parameters) {
        const pugi::xml_node root = scope.file.document.document_element();
        for (pugi::xml_attribute attribute : root.attributes()) {
            if (!kRootOnlyAttributes.contains(attribute.name())) CopyAttribute(attribute, group, scope, parameters);
        }
        // Stylesheets are copied as they stand, since their braces would otherwise be read as
        // expressions.
        for (const pugi::xpath_node& style : root.select_nodes("style | defs/style")) group.append_copy(style.node());
    }

    // Only those in use, so that the others may have parameters that this sprite lacks.
    void CopyWantedDefinitions(pugi::xml_node definitions, Scope& scope, const Json& parameters) {
        // Copying a definition can add ids to the list, as when one gradient refers to another, so
        // this goes on until none is left. Marking an id before copying it also ends circles of
        // references.
        while (!scope.wanted.empty()) {
            const std::string id = scope.wanted.back();
            scope.wanted.pop_back();
            if (!scope.defined.insert(id).second) continue;
            const pugi::xml_node definition = scope.file.Find(id);
            if (definition.name() == std::string_view("sprite"))
                throw std::runtime_error("use <draw> for the sprite " + id);
            Copy(definition, definitions, scope, parameters);
        }
    }

    void Copy(pugi::xml_node source, pugi::xml_node parent, Scope& scope, const Json& outer) {
        if (source.type() != pugi::node_element) {
            parent.append_copy(source);
            return;
        }
        // There is one set of parameters for each copy to make; if there are none, the element and
        // its children are left out. Children get the set of their own copy, so inner repetitions
        // can use the values of outer ones.
        for (const Json& parameters : scope.file.Repetitions(source, outer)) {
            if (source.name() == std::string_view("draw")) {
                DrawOther(source, parent.append_child("g"), scope, parameters);
                continue;
            }
            pugi::xml_node copy = parent.append_child(source.name());
            for (pugi::xml_attribute attribute : source.attributes()) CopyAttribute(attribute, copy, scope, parameters);
            for (pugi::xml_node child : source) Copy(child, copy, scope, parameters);
        }
    }

    // Values are worked out with the parameters of the sprite that draws; the drawn one sees the
    // results and nothing else from around it. Group attributes stay in the drawing sprite's
    // scope, so a clip-path there refers to that sprite's file.
    void DrawOther(pugi::xml_node draw, pugi::xml_node group, Scope& scope, const Json& parameters) {
        Json given = Json::object();
        for (pugi::xml_attribute attribute : draw.attributes()) {
            if (kDrawGroupAttributes.contains(attribute.name())) {
                CopyAttribute(attribute, group, scope, parameters);
            } else {
                given[attribute.name()] = Interpolate(attribute.value(), "{", parameters);
            }
        }
        Draw(Gather(library_.FindSprite(given.value("sprite", ""), scope.file), given), group, scope.depth + 1);
    }

    static void CopyAttribute(pugi::xml_attribute source, pugi::xml_node target, Scope& scope, const Json& parameters) {
        std::string name = source.name();
        // The root written by Compose declares no xlink prefix, so the plain name is used.
        if (name == "xlink:href") name = "href";
        std::string value = Interpolate(source.value(), "{", parameters);
        // Notes the id between the two positions and puts the layer's suffix behind it: in
        // "url(#a)" the id runs from 5 to 6, and with suffix "-3" the value becomes "url(#a-3)".
        // Without a closing bracket, `end` is npos and the id reaches to the end of the value.
        const auto refer = [&](size_t start, size_t end) {
            scope.wanted.push_back(value.substr(start, end - start));
            value.insert(std::min(end, value.size()), scope.suffix);
        };
        if (name == "id") {
            // Recorded before the suffix is added, to be comparable with the wanted ids.
            scope.defined.insert(value);
            value += scope.suffix;
        }
        if (name == "href" && value.starts_with('#')) refer(1, value.size());
        constexpr std::string_view kUrl = "url(#";
        for (size_t at = 0; (at = value.find(kUrl, at)) != std::string::npos;) {
            at += kUrl.size();
            refer(at, value.find(')', at));
        }
        target.append_attribute(name.c_str()) = value.c_str();
    }

    const ArtLibrary& library_;
    int scopes_ = 0;
};

}  // namespace

std::vector<Drawing> ComposeDrawings(const ArtLibrary& library, const Path& path) {
    std::vector<Drawing> drawings;
    for (const SpriteSource& sprite : library.SpritesUnder(path)) {
        // A new Composer starts its suffixes afresh, so a sprite's SVG is the same whichever
        // others are composed beside it.
        Within(sprite.file->path.string() + ": " + sprite.name,
               [&] { drawings.push_back(Composer(library).Compose(sprite)); });
    }
    return drawings;
}

}  // namespace pack
