/*
 * Walks the content folder and its packs, and claims an entry in one Plan for each asset found.
 * The archetypes of every root are read first, because a JSON asset of any root is expanded
 * against the same collection. Then each root goes through scripts, data, art, sounds, JSON assets
 * and plain bundles. Plain bytes are added at once, while protected files, atlases and sounds are
 * added as a string of inputs with a closure that makes the entries later. The atlases also write
 * the sprite map as they go, so it becomes an entry only after the last root.
 */
#include "tools/pack/survey.h"

#include <fmt/format.h>

#include "platform/base/text.h"
#include "platform/storage/files.h"
#include "tools/pack/archetypes.h"
#include "tools/pack/art/art_library.h"
#include "tools/pack/art/atlas.h"
#include "tools/pack/art/compose.h"
#include "tools/pack/sound/synth.h"

namespace pack {
namespace {

// The content itself, or one of its packs.
struct Root {
    Path folder;
    // Empty for the content itself, otherwise the name of the pack's folder.
    std::string pack;

    // A pack's scripts, data and sounds cannot join the shipped bundles, and get their own.
    std::string Own(const std::string& bundle) const { return pack.empty() ? bundle : pack + "_" + bundle; }
};

std::vector<Root> Roots(const Path& content) {
    // The content has to come first: Run puts the sprite map into roots_[0].
    std::vector<Root> roots = {{content, ""}};
    for (const Path& folder : FoldersIn(content / "packs")) roots.push_back({folder, folder.filename()});
    return roots;
}

// "egg.skeleton.json" is the asset "egg" of the kind "skeleton". Without a kind, the folder gives it.
struct JsonSource {
    Path file;
    std::string name;
    std::string kind;
};

JsonSource Describe(const Path& file, const std::string& usualKind) {
    const Path stem = file.stem();
    // For "egg.skeleton.json" the stem is "egg.skeleton", whose own extension ".skeleton" loses
    // its dot. For "egg.json" the stem "egg" has no extension, so the usual kind is taken.
    return {file, stem.stem(), stem.has_extension() ? stem.extension().string().substr(1) : usualKind};
}

std::vector<JsonSource> JsonSources(const Root& root) {
    std::vector<JsonSource> sources;
    for (const std::string kind : {"template", "scene"}) {
        // The folders are "templates" and "scenes"; the singular is the kind of a file that names
        // none.
        for (const Path& file : FilesUnder(root.folder / (kind + "s"))) {
            if (file.extension() == ".json") sources.push_back(Describe(file, kind));
        }
    }
    return sources;
}

class Surveyor {
public:
    Surveyor(const Path& content, const Keys& keys) : roots_(Roots(content)), keys_(keys), art_(ArtFolders(content)) {}

    Plan Run() {
        for (const Root& root : roots_) ReadArchetypes(root);
        for (const Root& root : roots_) {
            AddScripts(root);
            AddData(root);
            AddAtlases(root);
            AddSounds(root);
            AddJsonAssets(root);
            AddPlainBundles(root);
        }
        // Must follow the loop, since AddAtlases appends to the map for each root, and must
        // precede Finish, so that the map is part of the finished plan.
        AddEntry(roots_[0], "data", "sprites_map.txt", spriteMap_, roots_[0].folder / "art");
        plan_.Finish();
        return std::move(plan_);
    }

private:
    // Within returns by value, so the lambda hands out a pointer. That way the caller gets the
    // plan's own bundle rather than a copy, and an error from either call still names the source.
    BundlePlan& Claim(const Root& root, const std::string& bundle, const Path& entry, const Path& source) {
        return *Within(source, [&] {
            plan_.Claim(bundle, entry, source);
            return &plan_.Bundle(bundle, root.pack);
        });
    }

    void AddEntry(const Root& root, const std::string& bundle, const Path& entry, std::string bytes,
                  const Path& source) {
        Claim(root, bundle, entry, source).Add(entry, std::move(bytes));
    }

    void AddProtected(const Root& root, const std::string& bundle, const Path& path, const Path& source) {
        const std::string entry = path.string() + ".bytes";
        const std::string plain = tf::files::Read(source);
        // Names what the closure's result depends on, so a new password, key or text gives new
        // inputs as well.
        const std::string inputs = entry + keys_.password + keys_.ivHex + keys_.signer.PublicXml() + plain;
        // The closure holds copies of all it needs. It leaves with the plan and can run after the
        // Surveyor is gone, so it must not capture `this` or a reference.
        Claim(root, bundle, entry, source).AddLater(inputs, [entry, plain, keys = keys_] {
            return Entries{{entry, keys.Protect(plain)}};
        });
    }

    void AddScripts(const Root& root) {
        for (const Path& file : FilesUnder(root.folder / "lua")) {
            if (file.extension() != ".lua") continue;
            // Relative to the root and not to "lua", so the entry keeps that folder:
            // "lua/ui/menu.lua" becomes "lua/ui/menu.lua.bytes".
            AddProtected(root, root.Own("luascript"), file.lexically_relative(root.folder), file);
        }
    }

    void AddData(const Root& root) {
        for (const Path& file : FilesUnder(root.folder / "data")) {
            const Path path = file.lexically_relative(root.folder / "data");
            // Only the first part of the path counts. "json/a.txt" is protected and becomes
            // "json/a.txt.bytes", while "maps/json/a.txt" goes in unchanged.
            if (*path.begin() == "json" || path == "game_options.json") {
                AddProtected(root, root.Own("data"), path, file);
            } else {
                AddEntry(root, root.Own("data"), path, tf::files::Read(file), file);
            }
        }
    }

    void AddAtlases(const Root& root) {
        for (const SpriteSource& sprite : art_.SpritesUnder(root.folder / "art")) {
            // An atlas takes its name from a folder inside "art", so a sprite directly in "art"
            // would belong to none.
            if (sprite.file->path.parent_path() != root.folder / "art") continue;
            throw std::runtime_error(sprite.file->path.string() + ": a sprite must lie in the folder of an atlas");
        }
        for (const Path& folder : FoldersIn(root.folder / "art")) {
            const std::string atlas = folder.filename();
            const std::vector<Drawing> drawings = ComposeDrawings(art_, folder);
            // A folder without drawings gets neither a bundle nor a place in the sprite map.
            if (drawings.empty()) continue;
            std::vector<std::string> names;
            std::string inputs;
            for (const Drawing& drawing : drawings) {
                // Claims the names only. The entries themselves come from the one AddLater below,
                // which makes the whole atlas.
                Claim(root, atlas, drawing.name + ".sprite", drawing.file);
                names.push_back(drawing.name);
                // Dumped as a JSON array, which keeps neighbouring numbers apart: 1 and 23 do not
                // read like 12 and 3. A fact that affects the atlas has to be listed here, or a
                // change to it leaves the inputs as they were.
                const Json facts = {drawing.name,   drawing.width,         drawing.height, drawing.pivot,
                                    drawing.border, drawing.pixelsPerUnit, drawing.alone};
                inputs += facts.dump() + drawing.svg;
            }
            plan_.Bundle(atlas, root.pack).AddLater(inputs, [atlas, drawings] { return MakeAtlas(atlas, drawings); });
            // An atlas "ui" with the sprites a and b gives the lines "atlas: ui", "sprites: 2" and
            // "a;b".
            spriteMap_ += fmt::format("atlas: {}\nsprites: {}\n{}\n", atlas, names.size(), fmt::join(names, ";"));
        }
    }

    void AddSounds(const Root& root) {
        for (const Path& file : FilesUnder(root.folder / "sounds")) {
            if (file.extension() != ".sound") continue;
            const std::string text = tf::files::Read(file);
            for (const Score& score : Within(file, [&] { return ReadScores(text); })) {
                const std::string entry = score.name + ".wav";
                // The inputs are the text of the whole file, so a change to one score renews the
                // inputs of all the scores beside it.
                Claim(root, root.Own("sounds"), entry, file).AddLater(text, [entry, score, file] {
                    // Runs after the outer Within has returned, so it needs its own to name the
                    // file.
                    return Entries{{entry, Within(file, [&] { return ToWav(Synthesise(score)); })}};
                });
            }
        }
    }

    void ReadArchetypes(const Root& root) {
        for (const JsonSource& source : JsonSources(root)) {
            if (source.kind != "archetype") continue;
            const Json archetype = ReadJson(source.file);
            Within(source.file, [&] { archetypes_.Add(source.name, archetype); });
        }
    }

    void AddJsonAssets(const Root& root) {
        for (const JsonSource& source : JsonSources(root)) {
            if (source.kind == "family") {
                AddFamily(root, source.file);
            } else if (source.kind != "archetype") {
                AddJsonAsset(root, source.name, source, ReadJson(source.file));
            }
        }
    }

    void AddFamily(const Root& root, const Path& file) {
        const Json family = ReadJson(file);
        if (!family.contains("archetype") || !family.contains("members") || !family["members"].is_object()) {
            throw std::runtime_error(file.string() + ": a family has an \"archetype\" and an object \"members\"");
        }
        for (const auto& member : family["members"].items()) {
            // The member's fields are laid over the reference: with the archetype "egg", the
            // member {"size": 3} becomes {"$use": "egg", "size": 3}.
            Json use = {{"$use", family["archetype"]}};
            const std::string kind = Within(file, [&] {
                if (!tf::files::IsPlainName(member.key())) throw std::runtime_error(member.key() + " is not a name");
                // Throws when the member is not an object; Within then adds the file.
                use.update(member.value());
                return family.value("kind", "template");
            });
            AddJsonAsset(root, member.key(), {file, member.key(), kind}, use);
        }
    }

    void AddJsonAsset(const Root& root, const std::string& bundle, const JsonSource& source, const Json& json) {
        // The asset's name is part of the place because one family file holds many assets.
        const Json asset =
            Within(source.file.string() + ": " + source.name, [&] { return archetypes_.Expand(json, source.name); });
        AddEntry(root, bundle, source.name + "." + source.kind, asset.dump(), source.file);
        // Takes the expanded asset, not the source text, so references that come in with an
        // archetype are noted too.
        plan_.NoteReferences(bundle, asset, source.file);
    }

    void AddPlainBundles(const Root& root) {
        for (const Path& folder : FoldersIn(root.folder / "bundles")) {
            const std::string bundle = folder.filename();
            for (const Path& file : FilesUnder(folder)) {
                Path path = file.lexically_relative(folder);
                if (file.extension() == ".json" && file.stem().has_extension()) {
                    // The entry is named by the asset alone, so subfolders of the bundle are
                    // dropped here, unlike in the other two branches. A file such as "list.json",
                    // without a kind, is copied as it stands.
                    AddJsonAsset(root, bundle, Describe(file, ""), ReadJson(file));
                } else if (file.extension() == ".link") {
                    // A link file holds a path, taken from the link's own folder. Trim removes the
                    // line end, which would otherwise become part of the name. "a/logo.png.link"
                    // puts the target's bytes into the entry "a/logo.png".
                    const Path target = file.parent_path() / tf::Trim(tf::files::Read(file));
                    AddEntry(root, bundle, path.replace_extension(),
                             Within(file, [&] { return tf::files::Read(target); }), file);
                } else {
                    AddEntry(root, bundle, path, tf::files::Read(file), file);
                }
            }
        }
    }

    std::vector<Root> roots_;
    // Not owned: the caller's keys must outlive the Surveyor, though not the plan.
    const Keys& keys_;
    ArtLibrary art_;
    Archetypes archetypes_;
    Plan plan_;
    std::string spriteMap_;
};

}  // namespace

Plan Survey(const Path& content, const Keys& keys) {
    // FoldersIn and FilesUnder take a missing folder for an empty one, so without this test a
    // mistyped path would give a plan with hardly anything in it.
    if (!tf::files::IsFolder(content)) throw std::runtime_error(content.string() + ": no such folder");
    return Surveyor(content, keys).Run();
}

std::vector<Path> ArtFolders(const Path& content) {
    std::vector<Path> folders;
    for (const Root& root : Roots(content)) folders.push_back(root.folder / "art");
    return folders;
}

}  // namespace pack
