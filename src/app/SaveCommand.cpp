/*
 * Prints or validates the stored save data through one shared inspection. Both subcommands resolve
 * the directory, call Inspect and differ only in how they present the result and set the exit
 * code.
 */
#include "app/SaveCommand.h"

#include "data/SaveGameManager.h"
#include "data/SaveInspector.h"
#include "platform/storage/DataDirectory.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

// Kept at file level because AddSaveCommand takes no exit code to write to. It stays 0 when
// neither callback runs.
int exitCode = 0;

struct SaveOptions {
    std::string dataDir;
};

std::filesystem::path Directory(const SaveOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    return bx::DataDirectory::Path();
}

SaveInspection Inspect(const SaveOptions& options) {
    return InspectSaves(Directory(options), Orvelkit::SaveGameManager::I().DeviceKey());
}

}  // namespace

int SaveCommandExitCode() {
    return exitCode;
}

void AddSaveCommand(CLI::App& app) {
    auto options = std::make_shared<SaveOptions>();
    CLI::App* save = app.add_subcommand("save", "Show or check the save file and the player profile");
    // Exactly one subcommand is needed, so a bare "save" is a parse error.
    save->require_subcommand(1);

    CLI::App* show = save->add_subcommand("show", "Print the decoded save file and the profile as JSON");
    show->add_option("--data-dir", options->dataDir, "Data directory (default: the game's)");
    show->callback([options] {
        const SaveInspection result = Inspect(*options);
        // Damaged data can hold invalid UTF-8, on which dump throws by default. The replace
        // handler writes a replacement character, so show still prints the rest.
        std::cout << result.document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << "\n";
        for (const auto& problem : result.problems) std::cerr << "damaged: " << problem << "\n";
        exitCode = 0;
    });

    CLI::App* check = save->add_subcommand("check", "Validate the save file and the profile");
    check->add_option("--data-dir", options->dataDir, "Data directory (default: the game's)");
    check->callback([options] {
        const SaveInspection result = Inspect(*options);
        for (const auto& note : result.notes) std::cout << note << "\n";
        if (!result.damaged()) {
            std::cout << "ok\n";
            exitCode = 0;
            return;
        }
        for (const auto& problem : result.problems) std::cerr << "damaged: " << problem << "\n";
        // Set before the throw, because nothing after it runs.
        exitCode = 1;
        throw CLI::RuntimeError(exitCode);
    });
}
