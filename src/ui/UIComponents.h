#pragma once
// Registers the menu and dialog components for templates: BaseUIMenu (a menu with no behaviour of
// its own, like "EmptyMenu"), MessageDialog, YesNoDialog, MessageWithOptionDialog and HelpDialog.
namespace bx {
class ComponentRegistry;
}

void RegisterUIComponents(bx::ComponentRegistry& registry);
