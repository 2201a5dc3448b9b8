#include "ui/BaseUIMenu.h"

#include "platform/templates/FieldReader.h"
#include "ui/CanvasManager.h"

void BaseUIMenu::Init(const UIParams*) {}
void BaseUIMenu::Preload() {}
void BaseUIMenu::UpdateUI() {}

bool BaseUIMenu::Pop() {
    return Orvelkit::CanvasManager::PopSelf(this, false);
}

void BaseUIMenu::ReadFields(bx::FieldReader& fields) {
    std::string layer;
    if (fields.Read("layer", layer)) {
        if (auto found = FindUILayer(layer))
            _UILayer = *found;
        else
            fields.Error("layer",
                         "'" + layer + "' is not Background, Menu, Popup or AlwaysOnTop; using Menu");
    }
    fields.Read("unique", _Unique);
}

void BaseUIMenu::OnDestroy() {
    Orvelkit::CanvasManager::Forget(this);
}
