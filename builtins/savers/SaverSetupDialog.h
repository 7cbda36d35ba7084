#pragma once
// A saver's setup: one field per option; OK stores them in CONTROL.INI.
#include "builtins/savers/SaverOptions.h"

#include <QDialog>

#include <vector>

namespace savers {

class SaverSetupDialog : public QDialog {
public:
    explicit SaverSetupDialog(const SaverKind& kind);
    void accept() override;

private:
    SaverOptions m_options;
    // Per option, the widget that edits it: a QSpinBox or a QLineEdit.
    std::vector<QWidget*> m_fields;
    const SaverKind& m_kind;
};

} // namespace savers
