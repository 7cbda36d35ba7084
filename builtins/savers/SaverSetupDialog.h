#pragma once
// A saver's setup: one field per option in a dialog frame of its own; OK stores them in
// CONTROL.INI, Enter is OK and Esc is Cancel.
#include "builtins/savers/SaverOptions.h"
#include "platform/vcl/TForm.h"

#include <vector>

namespace savers {

class SaverSetupDialog : public vcl::TForm {
public:
    explicit SaverSetupDialog(const SaverKind& kind);
    // Stores the fields and ends the showing with mrOk; a refused write keeps the dialog open.
    void Accept();

private:
    SaverOptions m_options;
    // Per option, the widget that edits it: a QSpinBox or a QLineEdit.
    std::vector<QWidget*> m_fields;
    const SaverKind& m_kind;
};

} // namespace savers
