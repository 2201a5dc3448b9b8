#include "ui/UIComponents.h"

#include "platform/templates/ComponentRegistry.h"
#include "ui/BaseUIMenu.h"
#include "ui/HelpDialog.h"
#include "ui/MessageDialog.h"
#include "ui/MessageWithOptionDialog.h"
#include "ui/YesNoDialog.h"

void RegisterUIComponents(bx::ComponentRegistry& registry) {
    registry.Register<BaseUIMenu>("BaseUIMenu");
    registry.Register<MessageDialog>("MessageDialog");
    registry.Register<YesNoDialog>("YesNoDialog");
    registry.Register<MessageWithOptionDialog>("MessageWithOptionDialog");
    registry.Register<HelpDialog>("HelpDialog");
}
