#include "builtins/winhelp/THelpViewer.h"

#include "builtins/winhelp/TopicHtml.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace winhelp {

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 540;
constexpr int kListWidth = 230;
const char* const kTitleSuffix = " - Tessaly Help";

QString Text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

THelpViewer::THelpViewer(HelpFile file)
    : vcl::TForm("MS_WINHELP", vcl::TBorderStyle::bsSizeable, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize)
    , m_file(std::move(file))
    , m_navigator(m_file)
{
    auto* buttons = new QHBoxLayout;
    AddButton(buttons, tr("&Contents"), "contentsButton", [this] { OpenContents(); });
    m_back = AddButton(buttons, tr("&Back"), "backButton", [this] { Back(); });
    buttons->addStretch(1);
    AddButton(buttons, tr("Close"), "closeButton", [this] { close(); });

    m_note = new QLabel(ClientArea());
    m_note->setObjectName("note");
    m_note->setWordWrap(true);
    m_note->setFrameShape(QFrame::StyledPanel);
    m_note->setMargin(6);
    m_note->hide();

    m_topicList = new QListWidget;
    m_topicList->setObjectName("topicList");
    m_topicList->setAccessibleName("Topics");
    for (const auto& topic : m_file.Topics())
        m_topicList->addItem(Text(topic.title));
    connect(m_topicList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && std::size_t(row) < m_file.Topics().size())
            Open(m_file.Topics()[std::size_t(row)].number);
    });

    m_text = new QTextBrowser;
    m_text->setObjectName("topicText");
    m_text->setOpenLinks(false);
    m_text->document()->setDocumentMargin(12);
    connect(m_text, &QTextBrowser::anchorClicked, this, &THelpViewer::OpenLink);

    auto* splitter = new QSplitter;
    splitter->setAccessibleName("Help");
    splitter->addWidget(m_topicList);
    splitter->addWidget(m_text);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kListWidth, kWidth - kListWidth});

    auto* layout = new QVBoxLayout(ClientArea());
    layout->addLayout(buttons);
    layout->addWidget(m_note);
    layout->addWidget(splitter, 1);

    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, [this] { Back(); });
    new QShortcut(QKeySequence(Qt::Key_Backspace), this, [this] { Back(); });

    SetClientSize(kWidth, kHeight);
    Refresh();
    m_text->setFocus();
}

void THelpViewer::Open(std::uint32_t number)
{
    m_navigator.Open(number);
    Refresh();
}

void THelpViewer::OpenContents()
{
    m_navigator.OpenContents();
    Refresh();
}

void THelpViewer::Back()
{
    if (m_navigator.Back())
        Refresh();
}

QPushButton* THelpViewer::AddButton(QBoxLayout* row, const QString& text, const QString& name,
                                    std::function<void()> clicked)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(clicked));
    row->addWidget(button);
    return button;
}

void THelpViewer::OpenLink(const QUrl& link)
{
    bool ok = false;
    const uint number = link.path().toUInt(&ok);
    if (link.scheme() == QLatin1String(kTopicScheme) && ok)
        Open(std::uint32_t(number));
}

void THelpViewer::Refresh()
{
    const HelpTopic* topic = m_navigator.Current();
    if (!topic)
        return;
    SetCaption(topic->title + kTitleSuffix);
    // The text is read by its topic's title, as the caption shows it.
    m_text->setAccessibleName(Text(topic->title));
    m_text->setHtml(Text(TopicHtml(*topic, m_file)));
    m_back->setEnabled(m_navigator.CanGoBack());

    if (const auto missing = m_navigator.Missing()) {
        m_note->setText(tr("This help file has no topic %1. Here are the contents instead.").arg(*missing));
        m_note->show();
    } else {
        m_note->hide();
    }

    const QSignalBlocker quiet(m_topicList);
    m_topicList->setCurrentRow(int(topic - m_file.Topics().data()));
}

} // namespace winhelp
