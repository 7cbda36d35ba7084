/*
 * A modal form that edits the caller's bookmark list in place. OK defines the typed name for the
 * topic and closes the form, while Delete removes the selected bookmark at once and leaves the
 * form open. Fill rebuilds the list widget from the bookmark list, so a widget row is also the
 * position handed to Delete.
 */
#include "builtins/winhelp/TBookmarkDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace winhelp {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 170;

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

} // namespace

TBookmarkDlg::TBookmarkDlg(BookmarkList& bookmarks, const std::string& title, std::uint32_t topic)
    : vcl::TForm("TBookmarkDlg", vcl::TBorderStyle::bsDialog, vcl::kBiSystemMenu),
      m_bookmarks(bookmarks),
      m_topic(topic),
      m_name(new QLineEdit(Text(title))),
      m_marks(new QListWidget),
      m_delete(new QPushButton(tr("&Delete")))
{
    SetCaption("Bookmark Define");
    SetPosition(vcl::TPosition::poScreenCenter);
    auto* prompt = new QLabel(tr("Bookmark &Name:"));
    prompt->setBuddy(m_name);
    m_marks->setAccessibleName(tr("Bookmarks"));
    auto* ok = new QPushButton(tr("OK"));
    auto* cancel = new QPushButton(tr("Cancel"));
    ok->setDefault(true);
    SetCancelButton(cancel);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_defined = m_bookmarks.Define(m_name->text().toStdString(), m_topic);
        SetModalResult(vcl::mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(vcl::mrCancel); });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // The button is enabled only while a row is selected, so the cast does not meet the -1 of
        // an empty selection.
        m_bookmarks.Delete(std::size_t(m_marks->currentRow()));
        Fill();
    });
    connect(m_marks, &QListWidget::currentRowChanged, this, [this](int row) {
        m_delete->setEnabled(row >= 0);
        // A row change without focus in the list is not the user picking a bookmark there, so it
        // leaves the typed name alone.
        if (row >= 0 && m_marks->hasFocus())
            m_name->setText(m_marks->item(row)->text());
    });

    auto* grid = new QGridLayout(ClientArea());
    grid->addWidget(prompt, 0, 0);
    grid->addWidget(m_name, 1, 0);
    grid->addWidget(m_marks, 2, 0);
    grid->addWidget(ok, 0, 1);
    grid->addWidget(cancel, 1, 1);
    grid->addWidget(m_delete, 2, 1, Qt::AlignTop);
    SetClientSize(kWidth, kHeight);
    Fill();
    m_name->selectAll();
    m_name->setFocus();
}

bool TBookmarkDlg::Execute()
{
    // Cleared so that an earlier run cannot show through. OK closes the dialog even when Define
    // returned false, hence the second test below.
    m_defined = false;
    return ShowModal() == vcl::mrOk && m_defined;
}

void TBookmarkDlg::Fill()
{
    m_marks->clear();
    for (const Bookmark& mark : m_bookmarks.Entries())
        m_marks->addItem(Text(mark.name));
    m_delete->setEnabled(false);
}

} // namespace winhelp
