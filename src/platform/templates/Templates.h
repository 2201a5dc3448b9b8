#pragma once
// Object-tree templates: JSON documents loaded by path from the assets and cached.
//
//   {
//     "name": "PLAYER", "tag": "Player", "layer": 8, "active": true,
//     "position": [0, 0], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "BoxCollider", "size": [1, 2] } ],
//     "children": [ { "name": "SHADOW" }, { "template": "Effects/Dust", "name": "DUST" } ]
//   }
//
// A child with "template" is an instance of another template (its own fields override the root's
// name, tag, layer, active and transform). Loading validates everything once and logs each fault
// with the file and the field; a structural fault (missing file, bad JSON, unknown component
// type, a template that includes itself) rejects the template: Instantiate gives null.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/resources/Resources.h"

namespace bx {

class GameObject;
class World;
struct TemplateNode;

class Templates {
public:
    // Loads and validates the template at path; false when it is rejected.
    static bool Preload(std::string_view path);
    // Builds the whole tree in one step; components wake (Awake, OnEnable) after every field of
    // the tree is read. Null when the template is rejected.
    static GameObject* Instantiate(World& world, std::string_view path, GameObject* parent = nullptr);
    // Same, from a document that is not an asset (tests, generated content); file names it in logs.
    static GameObject* InstantiateJson(World& world, const Json& document, std::string_view file,
                                       GameObject* parent = nullptr);
    static void ClearCache();
};

}  // namespace bx
