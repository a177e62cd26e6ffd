/*
 * Reads the command line and runs one subcommand. The subcommands bind their arguments to fields
 * of one shared Options, and the parser calls the chosen one's callback once those are filled in.
 * Mistakes in the arguments and errors thrown while packing both reach main as exceptions, which
 * turns them into a message and an exit status.
 */
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/pack/commands.h"

namespace {

constexpr int kBadInput = 2;

// One set serves every subcommand, since a run has only one. `source` is thus the content folder,
// the latest packed content or the art, depending on the command.
struct Options {
    std::string source;
    std::string keys;
    std::string out;
    std::string shipped;
    std::string alias;
    std::string only;
    // This 0 never reaches PublishUpdate, as --version is required and must be positive.
    int version = 0;
    double zoom = 1;
};

// `app` owns the command; the reference is for adding a callback and further options.
CLI::App& AddPackingCommand(CLI::App& app, Options& options, const std::string& name, const std::string& purpose) {
    CLI::App& command = *app.add_subcommand(name, purpose);
    command.add_option("content", options.source, "Folder of content sources")->required();
    command.add_option("--keys", options.keys, "Folder of the signing key and the password; made when missing")
        ->required();
    command.add_option("--out", options.out, "Folder to write")->required();
    return command;
}

void AddCommands(CLI::App& app, Options& options) {
    AddPackingCommand(app, options, "build", "Pack the content that ships with the game").callback([&] {
        const size_t count = pack::BuildContent(options.source, options.keys, options.out).size();
        if (count > 0) std::cout << "Packed " << count << (count == 1 ? " bundle\n" : " bundles\n");
    });

    CLI::App& contentPack = AddPackingCommand(app, options, "content-pack", "Publish a downloadable content pack");
    // Positional like the content folder, which was added earlier and so comes first on the
    // command line.
    contentPack.add_option("alias", options.alias, "Its folder's name under packs/")->required();
    contentPack.callback([&] { pack::PublishContentPack(options.source, options.alias, options.keys, options.out); });

    CLI::App& update = *app.add_subcommand("update", "Publish a hot update");
    update.add_option("--shipped", options.shipped, "Packed content that players have installed")->required();
    update.add_option("--latest", options.source, "Packed content that they are to get")->required();
    update.add_option("--version", options.version, "Resource version")->required()->check(CLI::PositiveNumber);
    update.add_option("--out", options.out, "Folder to write")->required();
    update.callback([&] { pack::PublishUpdate(options.shipped, options.source, options.version, options.out); });

    CLI::App& preview = *app.add_subcommand("preview", "Draw sprites on a sheet, with their names");
    preview.add_option("art", options.source, "An SVG file, or a folder of them")->required();
    preview.add_option("png", options.out, "Picture to write")->required();
    preview.add_option("--zoom", options.zoom, "Scale of the sprites")->check(CLI::Range(0.05, 16.0));
    preview.add_option("--only", options.only, "Text that their names must contain");
    preview.callback([&] { pack::Preview(options.source, options.out, options.zoom, options.only); });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Outlives `app`, whose options and callbacks refer to it.
        Options options;
        CLI::App app("Packs Trefoil's content. See docs/content.md.", "trefoil-pack");
        try {
            app.require_subcommand(1);
            AddCommands(app, options);
            // This also runs the callback, so errors from the packing itself are thrown from here.
            app.parse(argc, argv);
            return 0;
        } catch (const CLI::Success& help) {
            // A request for help arrives as an exception too, but one that exits with 0. It is
            // caught while `app` still exists to print the text.
            return app.exit(help);
        }
    } catch (const std::exception& error) {
        std::cerr << "trefoil-pack: " << error.what() << '\n';
        return kBadInput;
    }
}
