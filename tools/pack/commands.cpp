/*
 * Carries out the packer's jobs on whole folders. For building and publishing packs, Survey turns
 * the content into a Plan, and WriteBundles makes the chosen bundles in parallel. BuildContent
 * avoids needless work by comparing digests and stamps, PublishUpdate compares two folders that
 * were already built, and Preview needs no keys or plan.
 */
#include "tools/pack/commands.h"

#include <atomic>
#include <future>
#include <thread>

#include "platform/assets/manifest.h"
#include "platform/assets/shipped.h"
#include "platform/crypto/md5.h"
#include "platform/storage/files.h"
#include "tools/pack/art/art_library.h"
#include "tools/pack/art/atlas.h"
#include "tools/pack/art/compose.h"
#include "tools/pack/survey.h"

namespace pack {
namespace {

namespace files = tf::files;

constexpr const char* kPublicKeyName = "pub.key";

// Gives one spelling to paths that mean the same place, so they can be compared. A trailing slash
// leaves an empty file name after normalising, and parent_path drops it: "/a/b/" becomes "/a/b".
Path Tidy(const Path& path) {
    const Path tidy = std::filesystem::absolute(path).lexically_normal();
    return tidy.has_filename() ? tidy : tidy.parent_path();
}

// Empty for a missing file.
std::string DigestOf(const Path& file) {
    return files::IsFile(file) ? tf::Md5HexOfFile(file) : "";
}

// An unchanged file is not touched, so its modification time stays. A missing one has an empty
// digest, which equals no MD5, and is therefore written.
void WriteIfChanged(const Path& file, const std::string& bytes) {
    if (DigestOf(file) != tf::Md5Hex(bytes)) files::Write(file, bytes);
}

// Paths are compared as spelled, without looking at the disk, so `kept` must be built on the same
// `folder`.
void RemoveOthers(const Path& folder, const std::set<Path>& kept) {
    for (const Path& file : FilesUnder(folder)) {
        if (!kept.contains(file)) files::Remove(file);
    }
}

void WriteBundles(const Plan& plan, const std::vector<std::string>& names, const Path& folder) {
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The shared counter hands each index to one worker, so no two write the same bundle.
        for (size_t i = 0; (i = next++) < names.size();)
            files::Write(folder / names[i], plan.Bundles().at(names[i]).Make());
    };
    files::MakeFolder(folder);
    // No more workers than bundles. hardware_concurrency may answer 0, hence the lower bound of
    // one.
    std::vector<std::future<void>> workers(
        std::min<size_t>(names.size(), std::max(std::thread::hardware_concurrency(), 1u)));
    for (auto& worker : workers) worker = std::async(std::launch::async, work);
    // get() passes on a worker's exception. The futures left over then wait for their threads when
    // destroyed, which happens before `next` and `work` go away.
    for (auto& worker : workers) worker.get();
}

std::vector<std::string> BundlesOfPack(const Plan& plan, const std::string& pack) {
    std::vector<std::string> names;
    for (const auto& [name, bundle] : plan.Bundles()) {
        if (bundle.pack == pack) names.push_back(name);
    }
    return names;
}

std::vector<std::string> RefreshBundles(const Plan& plan, const Path& folder, const Path& stampFile) {
    // Another packer may make other bundles from the same sources.
    const std::string packer = tf::Md5HexOfFile("/proc/self/exe");
    // Ties a bundle to the packer, its name, its sources and the file on disk, so a bundle that
    // was damaged or deleted counts as stale as well.
    const auto stampOf = [&](const std::string& name) {
        return tf::Md5Hex(packer + name + plan.Bundles().at(name).Fingerprint() + DigestOf(folder / name));
    };
    const std::string oldStamps = files::IsFile(stampFile) ? files::Read(stampFile) : "";
    const std::vector<std::string> shipped = BundlesOfPack(plan, "");
    std::vector<std::string> stale = shipped;
    std::erase_if(stale, [&](const std::string& name) { return oldStamps.find(stampOf(name)) != std::string::npos; });
    WriteBundles(plan, stale, folder);

    std::string stamps;
    std::set<Path> written;
    // The stamps are taken again after writing, because they include the digest of the new files.
    // As they are saved last, a run that breaks off leaves the old stamps, and bundles it had
    // changed are made again next time.
    for (const std::string& name : shipped) {
        stamps += stampOf(name) + " " + name + "\n";
        written.insert(folder / name);
    }
    RemoveOthers(folder, written);
    WriteIfChanged(stampFile, stamps);
    return stale;
}

void RefreshBuiltinTexts(const Path& source, const Keys& keys, const Path& folder) {
    // Listing the public key from the start makes a source file of that name collide below, and
    // also keeps RemoveOthers from deleting the key.
    std::set<Path> written = {folder / kPublicKeyName};
    for (const Path& file : FilesUnder(source)) {
        const auto [target, added] = written.insert(folder / file.lexically_relative(source));
        if (!added) throw std::runtime_error(file.string() + ": the public key is made from the private one");
        WriteIfChanged(*target, files::Read(file));
    }
    WriteIfChanged(folder / kPublicKeyName, keys.signer.PublicXml());
    RemoveOthers(folder, written);
}

void RefreshSettings(const Path& source, const Keys& keys, const Path& target) {
    Json settings = files::IsFile(source) ? ReadJson(source) : Json::object();
    // The keys replace entries of the same name in the source. update() throws if the settings are
    // a list or plain value, and that error should name the file.
    Within(source, [&] { settings.update({{"resourcePassword", keys.password}, {"resourceIv", keys.ivHex}}); });
    WriteIfChanged(target, settings.dump(2) + "\n");
}

}  // namespace

std::vector<std::string> BuildContent(const Path& content, const Path& keyFolder, const Path& out) {
    if (Tidy(content) == Tidy(out)) throw std::runtime_error(out.string() + ": the output would replace the sources");
    const Keys keys = Keys::LoadOrMake(keyFolder);
    const Plan plan = Survey(content, keys);
    RefreshSettings(content / "settings.json", keys, out / "settings.json");
    RefreshBuiltinTexts(content / tf::kBuiltinFolderName, keys, out / tf::kBuiltinFolderName);
    // += adds to the last name without a separator, so "/x/out" gives "/x/out.stamps" beside the
    // folder. With the trailing slash left on, the file would land inside it.
    return RefreshBundles(plan, out / tf::kManifestBundleName, Tidy(out) += ".stamps");
}

void PublishUpdate(const Path& shipped, const Path& latest, int version, const Path& out) {
    const auto secretsOf = [](const Path& content) {
        const Json settings = ReadJson(content / "settings.json");
        return Json{files::Read(content / tf::kBuiltinFolderName / kPublicKeyName),
                    settings.value("resourcePassword", ""), settings.value("resourceIv", "")};
    };
    // The update holds bundles and a manifest but neither settings nor public key, so its bundles
    // have to fit the keys that were shipped.
    if (secretsOf(shipped) != secretsOf(latest)) {
        throw std::runtime_error(latest.string() + ": packed with other keys than " + shipped.string());
    }

    Json assets = Json::array();
    for (const Path& file : files::List(latest / tf::kManifestBundleName)) {
        const std::string key = file.filename();
        const std::string md5 = tf::Md5HexOfFile(file);
        // A bundle that was not shipped has an empty digest there, so it differs and is included.
        if (md5 == DigestOf(shipped / tf::kManifestBundleName / key)) continue;
        files::Copy(file, out / key);
        assets.push_back({{"key", key}, {"md5", md5}, {"compressed", false}, {"size", files::Size(file)}});
    }
    const Json manifest = {{"packageUrl", "patches"}, {"remoteVersionUrl", ""},
                           {"remoteManifestUrl", ""}, {"version", std::to_string(version)},
                           {"searchPaths", ""},       {"assets", assets}};
    // Written after the copies, so the manifest does not appear before the bundles it lists.
    files::Write(out / "res_manifest", manifest.dump(2) + "\n");
}

void PublishContentPack(const Path& content, const std::string& alias, const Path& keyFolder, const Path& out) {
    const Path factsFile = content / "packs" / alias / "pack.json";
    const Json facts = ReadJson(factsFile);
    Json description = Within(factsFile, [&] {
        const std::string version = facts.at("version");
        // The version becomes a folder in the output path, so it is checked before any bundle is
        // made.
        if (!files::IsPlainName(version)) throw std::runtime_error("the version cannot name a folder");
        return Json{{"alias", alias},
                    {"version", version},
                    {"app_version_min", facts.value("app_version_min", "*")},
                    {"app_version_max", facts.value("app_version_max", "*")},
                    {"assets", Json::array()}};
    });

    const Plan plan = Survey(content, Keys::LoadOrMake(keyFolder));
    const Path folder = out / alias / description["version"].get<std::string>();
    const std::vector<std::string> names = BundlesOfPack(plan, alias);
    WriteBundles(plan, names, folder);
    // Digests and sizes are read from the finished files, so this has to follow WriteBundles.
    for (const std::string& name : names) {
        description["assets"].push_back(
            {{"asset", name}, {"md5", tf::Md5HexOfFile(folder / name)}, {"size", files::Size(folder / name)}});
    }
    files::Write(folder / "dlcpack.json", description.dump(2) + "\n");
}

void Preview(const Path& art, const Path& png, double zoom, const std::string& only) {
    // The art folder above, if there is one, gives the shared files and the other sprites.
    std::vector<Path> folders = {files::IsFolder(art) ? Tidy(art) : Tidy(art).parent_path()};
    // Climbs to the nearest folder called "art", stopping at the root, which has no relative path.
    // For "/c/packs/p/art/x.svg" that is "/c/packs/p/art"; as its root "/c/packs/p" lies in
    // "packs", ArtFolders gets "/c". For "/c/art/x.svg" it gets "/c" directly.
    for (Path above = Tidy(art); above.has_relative_path(); above = above.parent_path()) {
        if (above.filename() != "art") continue;
        const Path root = above.parent_path();
        folders = ArtFolders(root.parent_path().filename() == "packs" ? root.parent_path().parent_path() : root);
        break;
    }
    // The library lives only until the end of this statement; a Drawing keeps its own copies of
    // texts and numbers.
    std::vector<Drawing> drawings = ComposeDrawings(ArtLibrary(folders), Tidy(art));
    std::erase_if(drawings, [&](const Drawing& drawing) { return drawing.name.find(only) == std::string::npos; });
    if (drawings.empty()) throw std::runtime_error(art.string() + ": no sprites");
    files::Write(png, MakeSheet(drawings, zoom));
}

}  // namespace pack
