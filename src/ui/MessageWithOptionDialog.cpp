/*
 * Shows a message with two ways out, each with its own action. Awake turns the child paths read
 * from the template's fields into widgets, and Setup fills them and rewires the option button for
 * each showing. Both handlers follow one order: sound, copy the action, hide, run the copy. A
 * widget that is null is skipped, and the rest of the dialog still works.
 */
#include "ui/MessageWithOptionDialog.h"

#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/TranslatedText.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

void MessageWithOptionDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("msg", msgPath_);
    fields.Read("optionText", optionTextPath_);
    fields.Read("okText", okTextPath_);
    fields.Read("adsText", adsTextPath_);
    fields.Read("optionButton", optionPath_);
}

void MessageWithOptionDialog::Awake() {
    BaseDialog::Awake();
    bx::GameObject& root = gameObject();
    msg = parts.Find<bx::TextWidget>(root, msgPath_, "msg", "TextWidget");
    optionText = parts.Find<bx::TextWidget>(root, optionTextPath_, "optionText", "TextWidget");
    okText = parts.Find<bx::TextWidget>(root, okTextPath_, "okText", "TextWidget");
    adsText = parts.Find<bx::TextWidget>(root, adsTextPath_, "adsText", "TextWidget");
    optionButton = parts.Find<bx::Button>(root, optionPath_, "optionButton", "Button");
    // Must be read before a Setup changes the label; Setup falls back on it when the label's
    // object has no TranslatedText.
    if (okText) templateOkLabel_ = okText->text();
}

void MessageWithOptionDialog::Setup(const DialogParams* dialogParams) {
    OnOptionButton = OnBackButton = nullptr;
    const auto* params =
        ParamsAs<MessageWithOptionDialogParams>(dialogParams, "MessageWithOptionDialogParams");
    if (!params) return;
    if (msg) msg->SetText(params->msg);
    OnOptionButton = params->OnOptionButton;
    OnBackButton = params->OnBackButton;
    if (optionButton) {
        // One handler per showing, whatever an earlier showing wired.
        optionButton->onClick.RemoveAll();
        Wire(optionButton, [this] { OnOption(); });
        if (auto* image = optionButton->gameObject().GetComponent<bx::Image>()) image->color = kOptionColor;
    }
    if (optionText) optionText->SetText(params->option);
    // An empty label keeps the template's (in the current language), not the one an earlier
    // showing left.
    if (okText) {
        const auto* translated = okText->gameObject().GetComponent<TranslatedText>();
        // Looked up again at each showing, because the language may have changed since Awake saved
        // the label.
        const std::string& templateLabel = translated ? Text(translated->param) : templateOkLabel_;
        okText->SetText(params->defaultOption.empty() ? templateLabel : params->defaultOption);
    }
    // Set both ways, so a showing without an ad also removes the mark that an earlier one turned
    // on.
    if (adsText) adsText->gameObject().SetActive(params->isWatchAds);
}

void MessageWithOptionDialog::OnOption() {
    PlayMenuSound("CLICK");
    // Copied first: once hidden, this instance may be set up for another showing, and Setup clears
    // the member.
    DialogAction action = OnOptionButton;
    DialogManager::Hide();
    if (action) action();
}

void MessageWithOptionDialog::OnBack() {
    PlayMenuSound("CLICK");
    DialogAction action = OnBackButton;
    DialogManager::Hide();
    if (action) action();
}
