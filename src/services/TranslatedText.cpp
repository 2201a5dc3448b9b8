/*
 * Puts looked-up texts on labels and drop-down lists, and lets a button switch the language. Each
 * text component remembers the table generation and the key or keys it last showed; Update
 * compares both with the present ones and calls Refresh on a difference. A language switch
 * therefore needs no list of labels to notify: the manager's generation moves on and the
 * components catch up by themselves. Translate gives the same component to labels built by code.
 */
#include "services/TranslatedText.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"

void TranslatedText::ReadFields(bx::FieldReader& fields) {
    fields.Read("param", param);
    // Labels are made ahead (menus at boot, the HUD with the battle): the texts are read then, not
    // when a banner first shows in a fight.
    LanguageManager::I().Start();
}

// A seenGeneration_ of 0 means nothing has been shown yet, and forces a Refresh even while the
// manager's own count is still 0.
void TranslatedText::OnEnable() {
    // A label shown again with nothing changed keeps its text as it is.
    if (seenGeneration_ == 0 || seenGeneration_ != LanguageManager::I().updateGeneration() ||
        shownKey_ != param)
        Refresh();
}

// Refresh passes over an empty key silently, so this is where a missing one gets reported.
void TranslatedText::Start() {
    if (param.empty())
        bx::log::Get("lang").error("TranslatedText on '{}' has no key (param)", gameObject().name());
}

void TranslatedText::Update() {
    // Another table in use, or a key changed by code since the text was set.
    if (seenGeneration_ != LanguageManager::I().updateGeneration() || shownKey_ != param) Refresh();
}

void TranslatedText::Refresh() {
    LanguageManager& manager = LanguageManager::I();
    // Both marks are set before the early return, so a label with an empty key or without a text
    // is not tried again at every Update, only after the next change.
    seenGeneration_ = manager.updateGeneration();
    shownKey_ = param;
    if (param.empty()) return;  // the authored text stays
    const std::string& text = manager.Text(param);
    if (auto* widget = gameObject().GetComponent<bx::TextWidget>()) {
        // A translation may be longer than the English the box was made for: it shrinks to fit.
        if (!fitted_ && !widget->style().bestFit) {
            bx::TextStyle style = widget->style();
            style.bestFit = true;
            // The smallest size drops to half the normal size at most: size 40 with minimum 30
            // gives 20, while a minimum of 10 stays 10.
            style.minSize = std::min(style.minSize, style.size * 0.5f);
            widget->SetStyle(style);
        }
        // Set even when the style already shrank to fit, so the style is looked at once per
        // component and later changes to it are left alone.
        fitted_ = true;
        widget->SetText(text);
    } else if (auto* world = gameObject().GetComponent<bx::Text>())
        world->SetText(text);
}

namespace {
// Searches depth first, the object itself before its children and the children in order, so a text
// on the object wins over one below it.
bx::GameObject* FindLabel(bx::GameObject& object) {
    if (object.GetComponent<bx::TextWidget>() || object.GetComponent<bx::Text>()) return &object;
    for (bx::GameObject* child : object.children())
        if (bx::GameObject* found = FindLabel(*child)) return found;
    return nullptr;
}
}  // namespace

TranslatedText* Translate(bx::GameObject* object, std::string_view key) {
    bx::GameObject* label = object ? FindLabel(*object) : nullptr;
    if (!label) {
        bx::log::Get("lang").error("Translate({}): '{}' holds no text", key,
                                   object ? object->name() : "(none)");
        return nullptr;
    }
    auto* translated = label->GetComponent<TranslatedText>();
    // A label that already has the component gets the new key; a second component would write its
    // own text to the same label.
    if (!translated) translated = label->AddComponent<TranslatedText>();
    translated->param = std::string(key);
    // Shows the text before returning; the next Update then finds key and generation unchanged and
    // does nothing.
    translated->Refresh();
    return translated;
}

void TranslatedDropdownOption::ReadFields(bx::FieldReader& fields) {
    fields.Read("OptionsKeys", OptionsKeys);
    LanguageManager::I().Start();
}

// Unlike a label, the list is rebuilt at each enabling, even with nothing changed.
void TranslatedDropdownOption::OnEnable() {
    Refresh();
}

void TranslatedDropdownOption::Update() {
    // The whole key lists are compared, so an added, removed, edited or reordered key rebuilds the
    // options.
    if (seenGeneration_ != LanguageManager::I().updateGeneration() || shownKeys_ != OptionsKeys) Refresh();
}

void TranslatedDropdownOption::Refresh() {
    LanguageManager& manager = LanguageManager::I();
    // Recorded before the Dropdown is looked for, so a missing one is logged per change or
    // enabling and not at every Update.
    seenGeneration_ = manager.updateGeneration();
    shownKeys_ = OptionsKeys;
    auto* dropdown = gameObject().GetComponent<bx::Dropdown>();
    if (!dropdown) {
        bx::log::Get("lang").error("TranslatedDropdownOption on '{}' has no Dropdown", gameObject().name());
        return;
    }
    // Read before SetOptions and put back after it, without notifying: the choice is still the
    // player's own, and listeners must not take a language switch for a new one.
    const int chosen = dropdown->value();
    std::vector<std::string> options;
    options.reserve(OptionsKeys.size());
    for (const std::string& key : OptionsKeys) options.push_back(manager.Text(key));
    dropdown->SetOptions(std::move(options));
    dropdown->SetValue(chosen, /*notify=*/false);
}

void FlagSelectLanguage::ReadFields(bx::FieldReader& fields) {
    fields.Read("id", id);
}

void FlagSelectLanguage::Awake() {
    // id is read at the click, not here, so a value set later still counts.
    if (auto* button = gameObject().GetComponent<bx::Button>())
        button->onClick.Add([this] { LanguageManager::I().SelectLanguage(LanguageFromInt(id)); });
    else
        bx::log::Get("lang").error("FlagSelectLanguage on '{}' has no Button", gameObject().name());
}

void RegisterLanguageComponents(bx::ComponentRegistry& registry) {
    registry.Register<TranslatedText>("TranslatedText");
    registry.Register<TranslatedDropdownOption>("TranslatedDropdownOption");
    registry.Register<FlagSelectLanguage>("FlagSelectLanguage");
}
