/*
 * Fills a table of controls and holds the fight while the dialog is up. ReadFields turns the
 * template's rows into layouts_, Awake resolves those child paths into widgets in rows_, and Setup
 * rewrites their texts at each showing, so the fields must be read before Awake. WalkIn and
 * WalkOut take and release the hold, with the dialog's own address as the holder.
 */
#include "ui/HelpDialog.h"

#include <fmt/format.h>

#include "platform/input/Input.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/TextWidget.h"
#include "ui/ControlsText.h"
#include "ui/FightPause.h"

void HelpDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    layouts_.clear();
    const bx::Json* rows = fields.Raw("rows");
    if (!rows) return;
    if (!rows->is_array()) {
        fields.Error("rows", "expected an array of {action, keys, pad}");
        return;
    }
    // A bad row is reported and skipped while the rest still load, so layouts_ can be shorter than
    // the template's array and its indexes need not match.
    for (size_t i = 0; i < rows->size(); ++i) {
        const bx::Json& row = (*rows)[i];
        const std::string key = fmt::format("rows[{}]", i);
        RowLayout layout;
        if (!row.is_object() || !row.contains("action") || !row["action"].is_string()) {
            fields.Error(key, "needs an \"action\" name");
            continue;
        }
        layout.action = row["action"].get<std::string>();
        if (!IsHelpAction(layout.action)) {
            fields.Error(key + ".action", "'" + layout.action + "' is not MOVE, PAUSE or a control's name");
            continue;
        }
        if (row.contains("keys") && row["keys"].is_string()) layout.keysPath = row["keys"].get<std::string>();
        if (row.contains("pad") && row["pad"].is_string()) layout.padPath = row["pad"].get<std::string>();
        // Also catches a path that is present but not a string, since the reads above leave it
        // empty.
        if (layout.keysPath.empty() || layout.padPath.empty()) {
            fields.Error(key, "needs \"keys\" and \"pad\" child paths");
            continue;
        }
        layouts_.push_back(std::move(layout));
    }
}

void HelpDialog::Awake() {
    BaseDialog::Awake();
    rows_.clear();
    for (const RowLayout& layout : layouts_) {
        Row row;
        row.action = layout.action;
        row.keys = parts.Find<bx::TextWidget>(gameObject(), layout.keysPath, "rows.keys", "TextWidget");
        row.pad = parts.Find<bx::TextWidget>(gameObject(), layout.padPath, "rows.pad", "TextWidget");
        rows_.push_back(row);
    }
}

void HelpDialog::Refresh() {
    const bx::KeyboardInput& keyboard = bx::Input::Shared().keyboard();
    for (Row& row : rows_) {
        // Either widget may be null if its path found nothing, and the other column is still
        // written.
        if (row.keys) row.keys->SetText(KeyboardControlText(keyboard, row.action));
        if (row.pad) row.pad->SetText(GamepadControlText(row.action));
    }
}

void HelpDialog::Setup(const DialogParams*) {
    Refresh();
}

void HelpDialog::WalkIn() {
    // Runs again when a dialog stacked on top is hidden; the repeated hold is ignored, so one
    // WalkOut still releases it.
    FightPause::Hold(this);
}

void HelpDialog::OnDestroy() {
    FightPause::ReleaseIfLive(this);
    BaseDialog::OnDestroy();
}

void HelpDialog::WalkOut() {
    FightPause::Release(this);
}
