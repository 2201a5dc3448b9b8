/*
 * Compiles JSON documents into trees of TemplateNode and builds game objects from them.
 * LoadCompiled fetches a document, copies it and has CompileNode check it recursively, pulling
 * included templates through the same cache. Build then walks the finished tree, making new
 * components from the stored factories and reading their fields quietly, as faults were logged
 * during compilation. Nodes hold pointers into the documents they came from, so a document must
 * stay alive and unchanged as long as its nodes are used. Callers wake the components last, once
 * the tree is complete and parented.
 */
#include "platform/templates/Templates.h"

#include <map>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"

namespace bx {

// One object of a template, ready to build. Copies are cheap in JSON terms because a spec only
// borrows: factory points into the registry and fields into the document, so both must outlive the
// node and its copies.
struct TemplateNode {
    struct ComponentSpec {
        const ComponentRegistry::Factory* factory;
        const Json* fields;
        std::string where;
    };
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;
};

namespace {

// Counts child levels and includes together. A child at depth 1 that names a template has that
// template's root compiled at depth 2 and the root's children at 3; depth 17 is refused.
constexpr int kMaxNesting = 16;

spdlog::logger& dataLog() {
    static spdlog::logger& log = log::Get("data");
    return log;
}

// Held by unique_ptr and filled in place, so the address of document, which the nodes point into,
// does not change when the cache grows.
struct Compiled {
    bool ok = false;
    bool compiling = false;  // being compiled: meeting it again means it includes itself
    std::string file;
    Json document;  // own copy: the nodes point into it, whatever happens to the resource cache
    TemplateNode root;
};

std::map<std::string, std::unique_ptr<Compiled>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Compiled>, std::less<>> cache;
    // The static makes this registration happen once, on first use of the cache and so before
    // anything is stored in it.
    static bool followsRoot = (Resources::OnRootChange(&Templates::ClearCache), true);
    (void)followsRoot;
    return cache;
}

const Compiled* LoadCompiled(std::string_view path, int depth);

// Reads the node's own fields (name, tag, transform...) over what it already holds.
void ReadNodeFields(const Json& json, TemplateNode& node, const std::string& file, const std::string& where) {
    // The node may already hold the root of an included template; fields missing from the JSON
    // then keep the included values rather than the plain defaults.
    FieldReader fields(json, file, where);
    fields.Read("name", node.name);
    fields.Read("tag", node.tag);
    // Read into a local because Read accepts any int. With "layer": 40 the error is logged and the
    // node keeps its former layer.
    int layer = node.layer;
    if (fields.Read("layer", layer)) {
        if (layer < 0 || layer > 31)
            fields.Error("layer", "must be 0..31");
        else
            node.layer = layer;
    }
    fields.Read("active", node.active);
    fields.Read("position", node.position);
    fields.Read("rotation", node.rotation);
    // [2, 3] is read as (2, 3, 0) and then takes the node's own z, giving (2, 3, 1) for a node
    // with the default scale.
    Vec3 scale = node.scale;
    if (fields.Read("scale", scale)) {
        // "scale": [x, y] keeps the depth scale (1): a z scale of 0 would flatten the children's z.
        if (json.at("scale").size() == 2) scale.z = node.scale.z;
        node.scale = scale;
    }
    // The structural keys are read by the compiler itself; anything else is a typo in content.
    fields.Raw("components");
    fields.Raw("children");
    fields.Raw("template");
    fields.ReportUnread();
}

// Works in a fixed order: the included template first, then the node's own fields over it, then
// components and children, which are added to the included ones. A fault that leaves nothing to
// walk returns at once; others clear ok and go on, so that one load reports as many faults as
// possible.
bool CompileNode(const Json& json, TemplateNode& node, const std::string& file, const std::string& where,
                 int depth) {
    if (!json.is_object()) {
        dataLog().error("{}: {}: expected an object", file, where);
        return false;
    }
    if (depth > kMaxNesting) {
        dataLog().error("{}: {}: templates nested more than {} deep (a template that includes itself?)", file,
                        where, kMaxNesting);
        return false;
    }
    auto nested = json.find("template");
    if (nested != json.end()) {
        if (!nested->is_string()) {
            dataLog().error("{}: {}.template: expected a template path", file, where);
            return false;
        }
        const Compiled* inner = LoadCompiled(nested->get<std::string>(), depth + 1);
        // Tested before ok, which is still false at this point and would give the vaguer message.
        // If A includes B and B includes A, compiling B finds A in the cache with compiling set; B
        // is rejected, and A after it.
        if (inner && inner->compiling) {
            dataLog().error("{}: {}.template: '{}' includes itself (directly or through other templates)",
                            file, where, nested->get<std::string>());
            return false;
        }
        if (!inner || !inner->ok) {
            dataLog().error("{}: {}.template: '{}' could not be loaded", file, where,
                            nested->get<std::string>());
            return false;
        }
        // Copies the included tree, so changes here do not reach the cached one. The copied specs
        // still point into the included template's document, which its cache entry keeps alive.
        node = inner->root;
    }
    ReadNodeFields(json, node, file, where);
    std::string here = where;

    bool ok = true;
    if (auto it = json.find("components"); it != json.end()) {
        if (!it->is_array()) {
            dataLog().error("{}: {}.components: expected an array", file, here);
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            std::string at = fmt::format("{}.components[{}]", here, i);
            // find() is called only on an object. A bare string or number in the list takes end()
            // and is caught by the is_object test below.
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                dataLog().error("{}: {}: a component needs a \"type\"", file, at);
                ok = false;
                continue;
            }
            const auto* factory = ComponentRegistry::Shared().Find(type->get<std::string>());
            if (!factory) {
                dataLog().error("{}: {}.type: unknown component type '{}'", file, at,
                                type->get<std::string>());
                ok = false;
                continue;
            }
            std::string componentWhere = here + "/" + type->get<std::string>();
            // Validate the fields once, loudly, on a throwaway instance.
            auto probe = (*factory)();
            FieldReader reader(entry, file, componentWhere);
            // A mistyped field is logged and keeps the component's default without clearing ok:
            // wrong fields alone do not reject a template, unknown types do.
            probe->ReadFields(reader);
            reader.ReportUnread();
            node.components.push_back({factory, &entry, componentWhere});
        }
    }
    if (auto it = json.find("children"); it != json.end()) {
        if (!it->is_array()) {
            dataLog().error("{}: {}.children: expected an array", file, here);
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            TemplateNode child;
            const Json& childJson = (*it)[i];
            // Used for log paths only, as in "PLAYER/SHADOW" or, for a child without a name,
            // "PLAYER/children[1]".
            std::string childName =
                childJson.is_object() && childJson.contains("name") && childJson["name"].is_string()
                    ? childJson["name"].get<std::string>()
                    : fmt::format("children[{}]", i);
            if (!CompileNode(childJson, child, file, here + "/" + childName, depth + 1)) ok = false;
            // A failed child is added too, but ok is false by then and the callers discard the
            // whole tree.
            node.children.push_back(std::move(child));
        }
    }
    return ok;
}

// Failures are cached like successes, so a broken template logs its faults once and stays rejected
// until ClearCache. The result may be an entry that is not ok or still compiling, so callers check
// the flags.
const Compiled* LoadCompiled(std::string_view path, int depth) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    auto compiled = std::make_unique<Compiled>();
    compiled->file = std::string(path) + ".json";
    Compiled* raw = compiled.get();
    cache.emplace(std::string(path),
                  std::move(compiled));  // in the cache first: a self-include stops at the depth check
    const Json* loaded = Resources::LoadJson(path);
    if (!loaded) {
        dataLog().error("template '{}': not loaded", path);
        return raw;
    }
    raw->document = *loaded;
    // Compilation has to use this copy, not loaded, because the nodes keep pointers into whatever
    // document they are compiled from.
    const Json* doc = &raw->document;
    // Without a name the last part of the path serves: "Effects/Dust" gives "Dust". With no slash,
    // rfind gives npos, npos + 1 wraps to 0, and the whole path is used.
    std::string rootName = doc->is_object() && doc->contains("name") && (*doc)["name"].is_string()
                               ? (*doc)["name"].get<std::string>()
                               : std::string(path.substr(path.rfind('/') + 1));
    raw->root.name = rootName;
    // Set only around CompileNode, so the flag is seen only by an include met during this very
    // compilation.
    raw->compiling = true;
    raw->ok = CompileNode(*doc, raw->root, raw->file, rootName, depth);
    raw->compiling = false;
    if (!raw->ok) dataLog().error("template '{}' rejected: see the errors above", path);
    return raw;
}

// Recursive: each object gets its settings, its components, then its finished children, and joins
// its parent last. Nothing is woken here; that is left to the caller holding the root.
GameObject* Build(World& world, const TemplateNode& node, const std::string& file, GameObject* parent) {
    GameObject* object = world.CreateObject(node.name, nullptr);
    object->SetTag(node.tag);
    object->SetLayer(node.layer);
    object->SetActive(node.active);
    object->SetLocalPosition(node.position);
    object->SetLocalRotation(node.rotation);
    object->SetLocalScale(node.scale);
    for (const auto& entry : node.components) {
        // Each build makes its own component, so instances of one template do not share it. The
        // probe from compilation is never used.
        auto component = (*entry.factory)();
        FieldReader reader(*entry.fields, file, entry.where, /*quiet=*/true);
        component->ReadFields(reader);
        object->AttachComponent(std::move(component));
    }
    for (const auto& child : node.children) Build(world, child, file, object);
    if (parent) object->SetParent(parent, false);
    return object;
}

}  // namespace

bool Templates::Preload(std::string_view path) {
    const Compiled* compiled = LoadCompiled(path, 0);
    return compiled && compiled->ok;
}

GameObject* Templates::Instantiate(World& world, std::string_view path, GameObject* parent) {
    const Compiled* compiled = LoadCompiled(path, 0);
    if (!compiled || !compiled->ok) return nullptr;
    GameObject* root = Build(world, compiled->root, compiled->file, nullptr);
    if (parent) root->SetParent(parent, false);
    // Comes after building and parenting, so a component that looks around when it wakes finds the
    // whole tree in its place.
    root->WakeComponents();
    return root;
}

// Compiles on each call and caches nothing of the document itself, though templates it includes go
// through the cache. The nodes die with the call, so they need the document only until it returns.
GameObject* Templates::InstantiateJson(World& world, const Json& document, std::string_view file,
                                       GameObject* parent) {
    TemplateNode node;
    std::string fileName(file);
    node.name = document.is_object() && document.contains("name") && document["name"].is_string()
                    ? document["name"].get<std::string>()
                    : std::string("template");
    if (!CompileNode(document, node, fileName, node.name, 0)) {
        dataLog().error("{}: template rejected: see the errors above", fileName);
        return nullptr;
    }
    GameObject* root = Build(world, node, fileName, nullptr);
    if (parent) root->SetParent(parent, false);
    root->WakeComponents();
    return root;
}

void Templates::ClearCache() {
    // Frees the documents that compiled nodes point into, so it must not run while a template is
    // being compiled or built. Later requests load from the resources again.
    Cache().clear();
}

}  // namespace bx
