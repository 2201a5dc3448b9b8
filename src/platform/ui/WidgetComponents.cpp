/*
 * Gives the component types of the widget toolkit the names under which the registry knows them.
 */
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TextWidget.h"
#include "platform/ui/Toggle.h"

namespace bx {

// The strings are keys separate from the C++ names: renaming a class leaves lookups intact, while
// changing a string breaks whatever still asks the registry for the old one.
void RegisterWidgetComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Image>("Image");
    registry.Register<TextWidget>("TextWidget");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ScrollList>("ScrollList");
    registry.Register<Dropdown>("Dropdown");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<LayoutGroup>("LayoutGroup");
}

}  // namespace bx
