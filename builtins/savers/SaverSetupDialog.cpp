/*
 * Builds a modal form with one row per option of a saver kind and writes the edited values back
 * through SaverOptions. The constructor loads the stored values and creates the fields in option
 * order; Accept walks the same order to collect them. OK, Return and Enter lead to Accept, while
 * Cancel and Esc set mrCancel and leave the profile untouched.
 */
#include "builtins/savers/SaverSetupDialog.h"

#include "platform/vcl/TMessageForm.h"
#include "platform/win/System.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

namespace savers {

// The dialog keeps a reference to kind, so the kind must outlive it.
SaverSetupDialog::SaverSetupDialog(const SaverKind& kind)
    : vcl::TForm("SaverSetupDialog", vcl::TBorderStyle::bsDialog, vcl::kBiSystemMenu),
      m_options(SaverOptions::Load(kind)),
      m_kind(kind)
{
    SetCaption(std::string(kind.title) + " Setup");
    SetPosition(vcl::TPosition::poScreenCenter);
    QWidget* client = ClientArea();
    auto* form = new QFormLayout(client);
    if (kind.options.empty())
        form->addRow(new QLabel("This screen saver has no options.", client));
    for (const SaverOption& option : kind.options) {
        QWidget* field = nullptr;
        if (option.text) {
            auto* edit = new QLineEdit(m_options.Text(option.key), client);
            edit->setMaxLength(255);
            field = edit;
        } else {
            auto* spin = new QSpinBox(client);
            // The range comes first because a spin box clamps to it: with Qt's default of 0 to 99,
            // a stored 200 would become 99.
            spin->setRange(option.minimum, option.maximum);
            spin->setValue(m_options.Number(option.key));
            field = spin;
        }
        auto* label = new QLabel(option.label, client);
        // The buddy makes the label's & shortcut move the focus to the field.
        label->setBuddy(field);
        // A label such as "&Speed:" is announced as "Speed".
        field->setAccessibleName(QString(option.label).remove('&').remove(':'));
        form->addRow(label, field);
        // Each option adds exactly one field, so m_fields[i] always edits options[i]; Accept
        // relies on that pairing.
        m_fields.push_back(field);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, client);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &SaverSetupDialog::Accept);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { SetModalResult(vcl::mrCancel); });
    form->addRow(buttons);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &SaverSetupDialog::Accept);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { SetModalResult(vcl::mrCancel); });
    SetClientSize(form->sizeHint().width(), form->sizeHint().height());
}

void SaverSetupDialog::Accept()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const SaverOption& option = m_kind.options[i];
        if (auto* edit = qobject_cast<QLineEdit*>(m_fields[i]))
            m_options.Set(option.key, edit->text());
        else if (auto* spin = qobject_cast<QSpinBox*>(m_fields[i]))
            m_options.Set(option.key, QString::number(spin->value()));
    }
    // On failure no modal result is set, so the entries stay on screen for another try or a
    // Cancel.
    if (!m_options.Save()) {
        win::MessageBeep(win::MB_ICONEXCLAMATION);
        vcl::TMessageForm::Show(host::BoxKind::Warning, windowTitle().toStdString(), "Unable to write to CONTROL.INI");
        return;
    }
    SetModalResult(vcl::mrOk);
}

} // namespace savers
