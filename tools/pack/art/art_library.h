// The SVG sources: which sprites they define, with which parameters, and where to find what they refer to.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tools/pack/source.h"

namespace pack {

struct ArtFile {
    Path path;
    pugi::xml_document document;
    std::map<std::string, pugi::xml_node> ids;
    // Itself, then the shared files that it sees, nearest first.
    std::vector<const ArtFile*> visible;

    // Throws when no visible file has the id.
    pugi::xml_node Find(const std::string& id) const;
    // The parameters of each repetition that the element's `each` asks for, less those that its `if` leaves out.
    std::vector<Json> Repetitions(pugi::xml_node element, const Json& parameters) const;
};

// A <sprite> element with the values of one of its repetitions, or the root of a plain SVG file.
struct SpriteSource {
    const ArtFile* file = nullptr;
    pugi::xml_node element;
    Json row = Json::object();
    std::string name;

    bool IsPlainFile() const { return element == file->document.document_element(); }
};

class ArtLibrary {
public:
    // Reads every SVG file under these folders.
    explicit ArtLibrary(const std::vector<Path>& folders);

    // The named sprites of one file, or of the files under a folder, in file order.
    std::vector<SpriteSource> SpritesUnder(const Path& path) const;
    // A base or sprite with that id that `from` sees, or else the sprite of that name. Throws when there is none.
    SpriteSource FindSprite(const std::string& name, const ArtFile& from) const;

private:
    void ListSprites(const ArtFile& file);
    void AddSprite(SpriteSource sprite);

    std::list<ArtFile> files_;
    std::vector<SpriteSource> sprites_;
    std::map<std::string, size_t> spriteIndex_;
};

}  // namespace pack
