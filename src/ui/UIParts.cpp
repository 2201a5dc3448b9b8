/*
 * Resolves a child path to an object and logs why a required part is missing. The component lookup
 * in the header builds on the same search and the same report, so a failed lookup gives null and
 * one error, and an optional one gives null silently.
 */
#include "ui/UIParts.h"

#include "platform/log/Log.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("ui");
    return log;
}
}  // namespace

bx::GameObject* UIParts::FindObject(bx::GameObject& root, const std::string& path, std::string_view field,
                                    bool required) const {
    if (path.empty()) {
        if (required) Report(root, field, Problem::NotSet, "", path);
        return nullptr;
    }
    // The path "." names the root itself, for a component that sits on the template's top object.
    bx::GameObject* child = path == "." ? &root : root.FindChild(path);
    if (!child && required) Report(root, field, Problem::NoChild, "", path);
    return child;
}

void UIParts::Report(const bx::GameObject& root, std::string_view field, Problem problem,
                     std::string_view kind, std::string_view path) const {
    // Without a recorded file name, the root object's name tells which template the error
    // concerns.
    const std::string_view file = file_.empty() ? std::string_view(root.name()) : std::string_view(file_);
    switch (problem) {
        case Problem::NotSet:
            Log().error("{}: {}.{}: not set (a child path is needed); that part is left out", file, where_,
                        field);
            break;
        case Problem::NoChild:
            Log().error("{}: {}.{}: no child at '{}'; that part is left out", file, where_, field, path);
            break;
        case Problem::NoComponent:
            Log().error("{}: {}.{}: '{}' has no {}; that part is left out", file, where_, field, path, kind);
            break;
    }
}
