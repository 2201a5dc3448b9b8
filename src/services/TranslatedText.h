#pragma once
// The components that show looked-up texts.
//
// TranslatedText: a label whose text is looked up by key (param) in the current language. It writes to the
// object's interface text, or else to its world-space text, when enabled and again whenever
// another language's table comes into use (the switch in the settings shows at once). A text
// longer than its box shrinks to fit.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

class TranslatedText : public bx::Component {
public:
    std::string param;  // the key, e.g. "SETTING_TITLE"

    // Sets the text now (a menu changing param calls it).
    void Refresh();
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    uint32_t seenGeneration_ = 0;
    std::string shownKey_;
    bool fitted_ = false;  // the label shrinks to fit its box
};

namespace bx {
class GameObject;
}
// For labels built by code: the first text in object's subtree (a label, or a button's label)
// shows key from now on, following the language like a TranslatedText of a template. Null (logged)
// when the subtree holds no text.
TranslatedText* Translate(bx::GameObject* object, std::string_view key);

// A drop-down list whose options are looked up by key (OptionsKeys, in order), again whenever
// another language's table comes into use; the chosen index is kept.
class TranslatedDropdownOption : public bx::Component {
public:
    std::vector<std::string> OptionsKeys;

    void Refresh();
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    uint32_t seenGeneration_ = 0;
    std::vector<std::string> shownKeys_;
};

// A button that switches the game to its language (id: a Languages value) when clicked.
class FlagSelectLanguage : public bx::Component {
public:
    int id = 0;

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
};

// Registers TranslatedText, TranslatedDropdownOption and FlagSelectLanguage for templates.
namespace bx {
class ComponentRegistry;
}
void RegisterLanguageComponents(bx::ComponentRegistry& registry);
