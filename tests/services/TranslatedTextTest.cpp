// Labels that show looked-up texts follow the language switch on screen.
#include <gtest/gtest.h>

#include "platform/ui/Dropdown.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageFixture.h"
#include "services/TranslatedText.h"

namespace lang_test {
namespace {

using TranslatedTextTest = LanguageFixture;

TEST_F(TranslatedTextTest, LabelsAndOptionsChangeWithTheLanguage) {
    WriteEnglishAndFrench();
    bx::GameObject* label = world().CreateObject("Label");
    auto* widget = label->AddComponent<bx::TextWidget>();
    widget->SetText("authored");
    label->AddComponent<TranslatedText>()->param = "A";
    bx::GameObject* list = world().CreateObject("List");
    auto* dropdown = list->AddComponent<bx::Dropdown>();
    // The keys are set before the first frame, as with the label's param above, so both components
    // find them when they start.
    list->AddComponent<TranslatedDropdownOption>()->OptionsKeys = {"A", "B"};
    Step();
    EXPECT_EQ(widget->text(), "Hello");
    ASSERT_EQ(dropdown->options().size(), 2u);
    // The second option is chosen before the switch, so the last check shows that refilling the
    // list keeps the index rather than falling back to 0.
    dropdown->SetValue(1, false);

    LanguageManager::I().SelectLanguage(Languages::France);
    // The labels get one frame after the switch to take over the new texts.
    Step();
    EXPECT_EQ(widget->text(), "Bonjour");
    EXPECT_EQ(dropdown->options()[0], "Bonjour");
    EXPECT_EQ(dropdown->options()[1], "Back");  // French lacks it: English
    EXPECT_EQ(dropdown->value(), 1);            // the choice stays
}

TEST_F(TranslatedTextTest, ALabelWithoutAKeyNamesItsObjectAndKeepsItsText) {
    WriteEnglishAndFrench();
    bx::GameObject* label = world().CreateObject("Nameless");
    auto* widget = label->AddComponent<bx::TextWidget>();
    widget->SetText("authored");
    label->AddComponent<TranslatedText>();
    // Three frames but a single message expected: the missing key is reported once, not on every
    // frame.
    Step(3);
    EXPECT_EQ(widget->text(), "authored");
    EXPECT_EQ(logs().Count("TranslatedText on 'Nameless' has no key"), 1u);
}

}  // namespace
}  // namespace lang_test
