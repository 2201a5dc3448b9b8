#pragma once
// The controls: one row per action with its keys and its gamepad buttons, read from the
// bindings in use each time the dialog is shown (the keyboard layout can change). While it is
// shown the fight is held (FightPause), so opening it before a fight or from the pause menu keeps
// both fighters still. The base OnBack closes it.
#include <string>
#include <vector>

#include "ui/BaseDialog.h"

namespace bx {
class TextWidget;
}

class HelpDialog : public BaseDialog {
public:
    struct Row {
        std::string action;  // "MOVE", "ATK", ..., "PAUSE"
        bx::TextWidget* keys = nullptr;
        bx::TextWidget* pad = nullptr;
    };

    void Setup(const DialogParams* dialogParams) override;
    void WalkIn() override;
    void WalkOut() override;

    // Writes the bindings into the rows.
    void Refresh();
    const std::vector<Row>& rows() const { return rows_; }

    // Fields: those of BaseDialog, rows: [{"action": "ATK", "keys": path, "pad": path}, ...].
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    // A help destroyed while shown lets go of the fight.
    void OnDestroy() override;

private:
    struct RowLayout {
        std::string action, keysPath, padPath;
    };
    std::vector<RowLayout> layouts_;
    std::vector<Row> rows_;
};
