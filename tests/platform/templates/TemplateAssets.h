#pragma once
// A temporary assets folder for template and resource tests, and a probe component that shows
// which of its template fields were read and whether they were in place before Awake.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "support/WorldFixture.h"

namespace bx::test {

class TemplateProbe : public Component {
public:
    int hits = 3;
    float speed = 1.5f;
    std::string label = "none";
    Vec2 size{1, 1};
    bool armed = false;
    int hitsAtAwake = -1;  // what Awake saw
    int awakes = 0;
    int updates = 0;

    void ReadFields(FieldReader& fields) override {
        fields.Read("hits", hits);
        fields.Read("speed", speed);
        fields.Read("label", label);
        fields.Read("size", size);
        fields.Read("armed", armed);
    }

protected:
    void Awake() override {
        hitsAtAwake = hits;
        ++awakes;
    }
    void Update() override { ++updates; }
};

// Registered under a name no game component uses.
inline void RegisterTemplateProbe() {
    static bool registered = (ComponentRegistry::Shared().Register<TemplateProbe>("TestProbe"), true);
    (void)registered;
}

class AssetsFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterTemplateProbe();
        Resources::SetRoot(assets_.path());
    }

    // Writes an asset file, making its folders; path is relative to the assets root.
    void Write(std::string_view path, std::string_view text) {
        std::filesystem::path file = assets_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& assets() const { return assets_.path(); }

private:
    TempDir assets_;
};

}  // namespace bx::test
