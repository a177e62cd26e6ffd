/*
 * Loads the SVG files, works out which shared files each one sees, and lists the sprites they
 * define under unique names. The constructor's order matters: visibility needs every file to be
 * read, and listing needs visibility, because a repetition may look up a table in a shared file.
 * Sprites and `visible` hold pointers and nodes into `files_`; it is a std::list, whose elements
 * stay in place as it grows. What the library hands out is therefore valid only as long as the
 * library lives.
 */
#include "tools/pack/art/art_library.h"

#include <algorithm>

#include "platform/storage/files.h"
#include "tools/pack/expression.h"

namespace pack {
namespace {

// Sprites are composed recursively, so the stack bounds how deep a file may nest.
constexpr int kDeepestNesting = 128;

bool IsTooDeep(pugi::xml_document& document) {
    struct Walker : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node&) override {
            // Answering false ends the walk at the first node that lies too deep.
            tooDeep = depth() > kDeepestNesting;
            return !tooDeep;
        }
        bool tooDeep = false;
    } walker;
    document.traverse(walker);
    return walker.tooDeep;
}

bool IsShared(const ArtFile& file) {
    return file.path.filename().string().starts_with('_');
}

// Compares whole path components, so "art/ui" holds "art/ui/a.svg" but not "art/ui2/a.svg". A path
// is also under itself, which lets SpritesUnder take a single file.
bool IsUnder(const Path& path, const Path& top) {
    return std::mismatch(top.begin(), top.end(), path.begin(), path.end()).first == top.end();
}

void Read(ArtFile& file) {
    const std::string text = tf::files::Read(file.path);
    if (const auto result = file.document.load_buffer(text.data(), text.size()); !result) {
        const auto line = std::ranges::count(text.substr(0, result.offset), '\n') + 1;
        throw std::runtime_error(file.path.string() + ":" + std::to_string(line) + ": " + result.description());
    }
    if (IsTooDeep(file.document)) throw std::runtime_error(file.path.string() + ": nested too deeply");
    for (const pugi::xpath_node& found : file.document.select_nodes("//*[@id]")) {
        // An id that is already in the map keeps its node; emplace ignores the later one.
        file.ids.emplace(found.node().attribute("id").value(), found.node());
    }
}

std::vector<Json> RangeRows(const std::string& range) {
    const std::vector<int> numbers = Range(range);
    // Makes `t` run from 0 to 1: five numbers get 0, 0.25, 0.5, 0.75 and 1. With a single number
    // the divisor stays 1, and `t` is 0.
    const double last = std::max<double>(numbers.size() - 1, 1);
    std::vector<Json> rows;
    rows.reserve(numbers.size());
    for (int number : numbers) rows.push_back({{"i", number}, {"t", rows.size() / last}});
    return rows;
}

std::vector<Json> TableRows(pugi::xml_node table) {
    std::vector<Json> rows;
    for (pugi::xml_node row : table.children("row")) {
        rows.push_back(Json::object());
        // Cells arrive as text, unlike the numbers of RangeRows.
        for (pugi::xml_attribute cell : row.attributes()) rows.back()[cell.name()] = cell.value();
    }
    return rows;
}

}  // namespace

pugi::xml_node ArtFile::Find(const std::string& id) const {
    for (const ArtFile* file : visible) {
        if (file->ids.contains(id)) return file->ids.at(id);
    }
    throw std::runtime_error("nothing is named " + id);
}

std::vector<Json> ArtFile::Repetitions(pugi::xml_node element, const Json& parameters) const {
    // Starts with one row, the given parameters, so an element without `each` occurs once. Each
    // word then multiplies the rows: words of 3 and 4 rows give 12, with the first word changing
    // slowest. A column of a later word replaces an earlier one of the same name.
    std::vector<Json> repetitions(1, parameters);
    for (const std::string& word : Words(Interpolate(element.attribute("each").value(), "{", parameters))) {
        const std::vector<Json> rows = word.find("..") != std::string::npos ? RangeRows(word) : TableRows(Find(word));
        std::vector<Json> product;
        for (const Json& outer : repetitions) {
            for (const Json& row : rows) product.emplace_back(outer).update(row);
        }
        repetitions = std::move(product);
    }
    if (const pugi::xml_attribute condition = element.attribute("if")) {
        // Judged after the product is complete, so the condition can use the columns of every
        // word.
        std::erase_if(repetitions, [&](const Json& row) { return !IsTrue(Interpolate(condition.value(), "{", row)); });
    }
    return repetitions;
}

ArtLibrary::ArtLibrary(const std::vector<Path>& folders) {
    for (const Path& folder : folders) {
        for (const Path& path : FilesUnder(folder)) {
            if (path.extension() != ".svg") continue;
            files_.emplace_back().path = path;
            Read(files_.back());
        }
    }
    for (ArtFile& file : files_) {
        for (const ArtFile& other : files_) {
            // A shared file serves its own folder and those below: "art/_base.svg" is seen from
            // "art/ui/icon.svg", but "art/ui/_base.svg" is not seen from "art/icon.svg".
            if (IsShared(other) && IsUnder(file.path, other.path.parent_path())) file.visible.push_back(&other);
        }
        // These folders all lie on the way to the same file, so the longest path is the nearest.
        // The file itself goes in front after the sort, to be searched first.
        std::ranges::stable_sort(file.visible, std::greater(),
                                 [](const ArtFile* other) { return other->path.parent_path().native().size(); });
        file.visible.insert(file.visible.begin(), &file);
    }
    for (const ArtFile& file : files_) Within(file.path, [&] { ListSprites(file); });
}

void ArtLibrary::ListSprites(const ArtFile& file) {
    const pugi::xml_node root = file.document.document_element();
    if (!root.child("sprite") && !IsShared(file)) return AddSprite({&file, root, Json::object(), file.path.stem()});
    for (pugi::xml_node element : root.children("sprite")) {
        // Without a name it is a base, which FindSprite reaches by its id.
        if (!element.attribute("name")) continue;
        for (const Json& row : file.Repetitions(element, Json::object())) {
            AddSprite({&file, element, row, Interpolate(element.attribute("name").value(), "{", row)});
        }
    }
}

void ArtLibrary::AddSprite(SpriteSource sprite) {
    const auto allowed = [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '_' || c == '-'; };
    if (sprite.name.empty() || !std::ranges::all_of(sprite.name, allowed)) {
        throw std::runtime_error("the sprite name \"" + sprite.name + "\" must be made of a-z, 0-9, _ and -");
    }
    // The index is the place that push_back fills below, so nothing may be added to `sprites_` in
    // between.
    if (const auto [other, added] = spriteIndex_.emplace(sprite.name, sprites_.size()); !added) {
        throw std::runtime_error("the sprite " + sprite.name + " is also in " +
                                 sprites_[other->second].file->path.string());
    }
    sprites_.push_back(std::move(sprite));
}

std::vector<SpriteSource> ArtLibrary::SpritesUnder(const Path& path) const {
    std::vector<SpriteSource> found;
    std::ranges::copy_if(sprites_, std::back_inserter(found),
                         [&](const SpriteSource& sprite) { return IsUnder(sprite.file->path, path); });
    return found;
}

SpriteSource ArtLibrary::FindSprite(const std::string& name, const ArtFile& from) const {
    for (const ArtFile* file : from.visible) {
        const pugi::xml_node element =
            file->document.document_element().find_child_by_attribute("sprite", "id", name.c_str());
        // A match by id has an empty row, even if the element has an `each`; a match by name below
        // keeps the row of its repetition.
        if (element) return {file, element, Json::object(), name};
    }
    if (!spriteIndex_.contains(name)) throw std::runtime_error("there is no sprite or base " + name);
    return sprites_[spriteIndex_.at(name)];
}

}  // namespace pack
