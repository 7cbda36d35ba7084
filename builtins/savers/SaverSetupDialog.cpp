#include "builtins/savers/SaverSetupDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

namespace savers {

SaverSetupDialog::SaverSetupDialog(const SaverKind& kind) : m_options(SaverOptions::Load(kind)), m_kind(kind)
{
    setWindowTitle(QString("%1 Setup").arg(kind.title));
    auto* form = new QFormLayout(this);
    if (kind.options.empty())
        form->addRow(new QLabel("This screen saver has no options.", this));
    for (const SaverOption& option : kind.options) {
        QWidget* field = nullptr;
        if (option.text) {
            auto* edit = new QLineEdit(m_options.Text(option.key), this);
            edit->setMaxLength(255);
            field = edit;
        } else {
            auto* spin = new QSpinBox(this);
            spin->setRange(option.minimum, option.maximum);
            spin->setValue(m_options.Number(option.key));
            field = spin;
        }
        auto* label = new QLabel(option.label, this);
        label->setBuddy(field);
        field->setAccessibleName(QString(option.label).remove('&').remove(':'));
        form->addRow(label, field);
        m_fields.push_back(field);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void SaverSetupDialog::accept()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const SaverOption& option = m_kind.options[i];
        if (auto* edit = qobject_cast<QLineEdit*>(m_fields[i]))
            m_options.Set(option.key, edit->text());
        else if (auto* spin = qobject_cast<QSpinBox*>(m_fields[i]))
            m_options.Set(option.key, QString::number(spin->value()));
    }
    if (!m_options.Save()) {
        QMessageBox::warning(this, windowTitle(), "Unable to write to CONTROL.INI");
        return;
    }
    QDialog::accept();
}

} // namespace savers
