/*
 * Folds a group's opacity and input switches into the tree state of its subtree: alphas multiply,
 * so 0.5 inside 0.5 gives 0.25, while a false flag stays false further down.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/templates/FieldReader.h"

namespace bx {

void CanvasGroup::ApplyToSubtree(UiTreeState& state, const UiRect&) {
    state.alpha *= Clamp01(alpha);
    state.interactable = state.interactable && interactable;
    state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts;
}

void CanvasGroup::ReadFields(FieldReader& fields) {
    fields.Read("alpha", alpha);
    alpha = Clamp01(alpha);
    fields.Read("interactable", interactable);
    fields.Read("blocksRaycasts", blocksRaycasts);
}

}  // namespace bx
