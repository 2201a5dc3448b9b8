/*
 * Ties the names used by interface templates to the component classes they create. One function
 * does it all for a given registry, and the language components are added by their own function at
 * the end.
 */
#include "ui/UIComponents.h"

#include "platform/templates/ComponentRegistry.h"
#include "services/TranslatedText.h"
#include "ui/BaseUIMenu.h"
#include "ui/ControlsMenu.h"
#include "ui/DailyRewardDialog.h"
#include "ui/HelpDialog.h"
#include "ui/HoldButtons.h"
#include "ui/MenuIcon.h"
#include "ui/MessageDialog.h"
#include "ui/MessageWithOptionDialog.h"
#include "ui/NoelGiftDialog.h"
#include "ui/PromptDialog.h"
#include "ui/SmallDialogs.h"
#include "ui/ToggleButton.h"
#include "ui/UIFlashFX.h"
#include "ui/YesNoDialog.h"

// Must run before a template that uses these names is instantiated. The string is what templates
// refer to, so renaming a class here leaves them working, while changing the string means changing
// the templates too. TwoButtonDialog is left out because it serves as a base for other dialogs.
void RegisterUIComponents(bx::ComponentRegistry& registry) {
    registry.Register<BaseUIMenu>("BaseUIMenu");
    registry.Register<MessageDialog>("MessageDialog");
    registry.Register<YesNoDialog>("YesNoDialog");
    registry.Register<PromptDialog>("PromptDialog");
    registry.Register<MessageWithOptionDialog>("MessageWithOptionDialog");
    registry.Register<HelpDialog>("HelpDialog");
    registry.Register<ExitGameDialog>("ExitGameDialog");
    registry.Register<DailyLoginDialog>("DailyLoginDialog");
    registry.Register<DailyRewardDialog>("DailyRewardDialog");
    registry.Register<NoelGiftDialog>("NoelGiftDialog");
    registry.Register<AchievementDialog>("AchievementDialog");
    registry.Register<ToggleButton>("ToggleButton");
    registry.Register<MenuIcon>("MenuIcon");
    registry.Register<HoldToScaleButton>("HoldToScaleButton");
    registry.Register<HoldToTriggerButton>("HoldToTriggerButton");
    registry.Register<UIFlashFX>("UIFlashFX");
    registry.Register<ControlsMenu>("ControlsMenu");
    RegisterLanguageComponents(registry);
}
