/*
 * Finds a topic in two steps and returns its number. Narrow fills the keyword list with the
 * entries that begin with the typed text, ShowTopics keeps the selected entry in m_chosen and
 * lists its topics, and GoTo stores the selected topic's number and closes the form, after which
 * Execute returns it. m_shown matches the rows of the keyword list and m_chosen->topics those of
 * the topic list, so each must change together with its widget. The entries they point to belong
 * to m_index.
 */
#include "builtins/winhelp/TSearchDlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace winhelp {

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 300;

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

QLabel* Prompt(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TSearchDlg::TSearchDlg(const HelpFile& file)
    : vcl::TForm("TSearchDlg", vcl::TBorderStyle::bsDialog, vcl::kBiSystemMenu),
      m_index(file),
      m_word(new QLineEdit),
      m_keywords(new QListWidget),
      m_topics(new QListWidget),
      m_showTopics(new QPushButton(tr("&Show Topics"))),
      m_goTo(new QPushButton(tr("&Go To")))
{
    SetCaption("Search");
    SetPosition(vcl::TPosition::poScreenCenter);
    auto* cancel = new QPushButton(tr("Cancel"));
    SetCancelButton(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(vcl::mrCancel); });
    m_word->setAccessibleName(tr("Search for"));
    m_keywords->setAccessibleName(tr("Keywords"));
    m_topics->setAccessibleName(tr("Topics found"));
    m_showTopics->setDefault(true);
    m_goTo->setEnabled(false);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setAccessibleName(tr("Topics of the keyword"));

    auto* grid = new QGridLayout(ClientArea());
    grid->addWidget(Prompt(tr("Type a &word, or select one from the list.\nThen choose Show Topics."), m_word), 0, 0);
    grid->addWidget(m_word, 1, 0);
    grid->addWidget(m_keywords, 2, 0);
    grid->addWidget(cancel, 0, 1, Qt::AlignTop);
    grid->addWidget(m_showTopics, 1, 1, Qt::AlignTop);
    grid->addWidget(rule, 3, 0, 1, 2);
    grid->addWidget(Prompt(tr("Select a &topic, then choose Go To."), m_topics), 4, 0);
    grid->addWidget(m_topics, 5, 0);
    grid->addWidget(m_goTo, 4, 1, Qt::AlignTop);
    grid->setRowStretch(2, 3);
    grid->setRowStretch(5, 2);

    connect(m_word, &QLineEdit::textChanged, this, &TSearchDlg::Narrow);
    // Picking a keyword in the list writes it into the field, as typing it would.
    connect(m_keywords, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_keywords->hasFocus() && row >= 0 && std::size_t(row) < m_shown.size()) {
            // Without the blocker setText would run Narrow, which would cut the list down to the
            // picked keyword while the user is still moving through it.
            const QSignalBlocker quiet(m_word);
            m_word->setText(Text(m_shown[std::size_t(row)]->keyword));
        }
    });
    connect(m_keywords, &QListWidget::itemActivated, this, &TSearchDlg::ShowTopics);
    connect(m_showTopics, &QPushButton::clicked, this, &TSearchDlg::ShowTopics);
    connect(m_topics, &QListWidget::itemActivated, this, &TSearchDlg::GoTo);
    connect(m_goTo, &QPushButton::clicked, this, &TSearchDlg::GoTo);

    SetClientSize(kWidth, kHeight);
    // Empty text matches every keyword, so the list starts out complete.
    Narrow({});
    m_word->setFocus();
}

std::optional<std::uint32_t> TSearchDlg::Execute()
{
    m_result.reset();
    return ShowModal() == vcl::mrOk ? m_result : std::nullopt;
}

void TSearchDlg::Narrow(const QString& typed)
{
    m_shown = m_index.Beginning(typed.toStdString());
    // Refilling the list changes its current row. With its signals blocked this does not reach the
    // handler that writes a keyword into the field, so the typed text stays.
    const QSignalBlocker quiet(m_keywords);
    m_keywords->clear();
    for (const KeywordEntry* entry : m_shown)
        m_keywords->addItem(Text(entry->keyword));
    m_keywords->setCurrentRow(m_shown.empty() ? -1 : 0);
    m_showTopics->setEnabled(!m_shown.empty());
}

void TSearchDlg::ShowTopics()
{
    const int row = m_keywords->currentRow();
    if (row < 0 || std::size_t(row) >= m_shown.size())
        return;
    // Typing on changes m_shown but not the topic list, so GoTo reads from this entry rather than
    // from the keyword row.
    m_chosen = m_shown[std::size_t(row)];
    m_topics->clear();
    for (const HelpTopic* topic : m_chosen->topics)
        m_topics->addItem(Text(topic->title));
    // Row 0 exists, since KeywordIndex makes an entry only for a keyword found in a topic and adds
    // that topic to it.
    m_topics->setCurrentRow(0);
    m_goTo->setEnabled(true);
    m_showTopics->setDefault(false);
    m_goTo->setDefault(true);
    m_topics->setFocus();
}

void TSearchDlg::GoTo()
{
    const int row = m_topics->currentRow();
    if (!m_chosen || row < 0 || std::size_t(row) >= m_chosen->topics.size())
        return;
    m_result = m_chosen->topics[std::size_t(row)]->number;
    SetModalResult(vcl::mrOk);
}

} // namespace winhelp
