/*
 * Ties the navigator, the topic text and the secondary windows into one help window. Buttons,
 * links, bookmarks, search and history lead to a few methods that move the navigator and then call
 * Refresh, which brings the caption, text, Back button, note and history list in line with it. The
 * navigator refers to the file and points into its topics, so the two are replaced together.
 * Bookmarks belong to a file name: they are loaded with each file and saved after the Bookmark
 * Define dialog.
 */
#include "builtins/winhelp/THelpViewer.h"

#include "builtins/winhelp/BookmarkStore.h"
#include "builtins/winhelp/HelpRequest.h"
#include "builtins/winhelp/TBookmarkDlg.h"
#include "builtins/winhelp/THistoryForm.h"
#include "builtins/winhelp/TSearchDlg.h"
#include "builtins/winhelp/TopicHtml.h"
#include "builtins/winhelp/TopicView.h"
#include "platform/vcl/SystemLook.h"
#include "platform/vcl/TFileChooserForm.h"
#include "platform/vcl/TMessageForm.h"
#include "platform/win/System.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace winhelp {

namespace {

const char* const kProgram = "Tessaly Help";
const char* const kTitleSuffix = " - Tessaly Help";
// The least size that still shows the button bar and a few lines of text.
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 360;

QString Text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

// The navigator is built from *m_file, so m_file must stay declared before m_navigator; that order
// also destroys the navigator first.
THelpViewer::THelpViewer(HelpFile file, const std::string& fileName, std::filesystem::path helpOnHelp)
    : vcl::TForm("MS_WINHELP", vcl::TBorderStyle::bsSizeable, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize)
    , m_helpOnHelp(std::move(helpOnHelp))
    , m_file(std::make_unique<HelpFile>(std::move(file)))
    , m_navigator(std::make_unique<HelpNavigator>(*m_file))
    , m_menuBar(new QMenuBar(ClientArea()))
{
    // Comes before BuildMenus, which fills the Bookmark menu from the loaded list.
    LoadBookmarks(fileName);
    BuildMenus();

    auto* buttonBar = new QWidget(ClientArea());
    buttonBar->setObjectName("buttonBar");
    auto* buttons = new QHBoxLayout(buttonBar);
    buttons->setContentsMargins(4, 3, 4, 3);
    buttons->setSpacing(2);
    AddButton(buttons, tr("&Contents"), "contentsButton", [this] { OpenContents(); });
    AddButton(buttons, tr("&Search"), "searchButton", [this] { Search(); });
    m_back = AddButton(buttons, tr("&Back"), "backButton", [this] { Back(); });
    AddButton(buttons, tr("His&tory"), "historyButton", [this] { ShowHistory(); });
    buttons->addStretch(1);

    m_note = new QLabel(ClientArea());
    m_note->setObjectName("note");
    m_note->setWordWrap(true);
    m_note->setMargin(6);
    m_note->hide();

    m_text = new TopicView(ClientArea());
    m_text->setObjectName("topicText");
    connect(m_text, &QTextBrowser::anchorClicked, this, &THelpViewer::OpenLink);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(buttonBar);
    layout->addWidget(m_note);
    layout->addWidget(m_text, 1);

    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, [this] { Back(); });
    new QShortcut(QKeySequence(Qt::Key_Backspace), this, [this] { Back(); });

    PlaceAsHelp();
    Refresh();
    m_text->setFocus();
}

// Defined here, where THistoryForm is a complete type, as the unique_ptr to it requires; the
// header only declares the class.
THelpViewer::~THelpViewer() = default;

void THelpViewer::BuildMenus()
{
    m_menuBar->setAccessibleName(tr("Menu"));
    // Set on the bar itself: the client area's own face colour would pass to it before the menus' palette.
    m_menuBar->setPalette(vcl::MenuPalette());
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), this, [this] {
        const QString path = vcl::TFileChooserForm("Open", QFileDialog::AcceptOpen,
                                                   {tr("Help Files (*.HLP *.hlp)"), tr("All Files (*)")})
                                 .Execute();
        if (!path.isEmpty())
            OpenFile(path.toStdString());
    });
    file->addSeparator();
    file->addAction(tr("E&xit"), this, &QWidget::close);
    QMenu* edit = m_menuBar->addMenu(tr("&Edit"));
    edit->addAction(tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_Insert), this, &THelpViewer::Copy);
    m_bookmarkMenu = m_menuBar->addMenu(tr("Book&mark"));
    // Rebuilt each time it opens, so it picks up bookmarks defined, deleted or loaded with another
    // file since the last time.
    connect(m_bookmarkMenu, &QMenu::aboutToShow, this, &THelpViewer::FillBookmarkMenu);
    FillBookmarkMenu();
    QMenu* help = m_menuBar->addMenu(tr("&Help"));
    help->addAction(tr("&How to Use Help"), this, [this] { OpenFile(m_helpOnHelp); });
    help->addSeparator();
    help->addAction(tr("&About Help..."), this, &THelpViewer::About);
}

void THelpViewer::FillBookmarkMenu()
{
    m_bookmarkMenu->clear();
    m_bookmarkMenu->addAction(tr("&Define..."), this, &THelpViewer::DefineBookmark);
    const auto& marks = m_bookmarks.Entries();
    if (!marks.empty())
        m_bookmarkMenu->addSeparator();
    // The first bookmark is labelled "&1 name", which makes its digit the mnemonic. The action
    // holds the topic number by value, so it does not depend on the list entry afterwards.
    for (std::size_t i = 0; i < marks.size(); ++i)
        m_bookmarkMenu->addAction(QString("&%1 %2").arg(i + 1).arg(Text(marks[i].name)), this,
                                  [this, topic = marks[i].topic] { Open(topic); });
}

void THelpViewer::PlaceAsHelp()
{
    const int screenWidth = win::GetSystemMetrics(win::SM_CXSCREEN);
    const int screenHeight = win::GetSystemMetrics(win::SM_CYSCREEN);
    // Five eighths of the screen, but at least kMinWidth and at most the screen: 1024 gives 640,
    // 640 gives 400 and is raised to 480, and a screen of 320 caps it at 320.
    const int width = std::min(screenWidth, std::max(kMinWidth, screenWidth * 5 / 8));
    const int height = std::max(kMinHeight, screenHeight);
    // The sizes above are those of the whole window, while SetClientSize takes the inside, so the
    // frame's share is subtracted: 640 with 8 of frame leaves 632.
    SetClientSize(width - (this->width() - ClientWidth()), height - (this->height() - ClientHeight()));
    // Puts the right edge on the screen's right edge; a window wider than the screen starts at 0
    // instead.
    Move(std::max(0, screenWidth - this->width()), 0);
}

void THelpViewer::Open(std::uint32_t number)
{
    m_navigator->Open(number);
    Refresh();
}

void THelpViewer::OpenContents()
{
    m_navigator->OpenContents();
    Refresh();
}

void THelpViewer::Back()
{
    if (m_navigator->Back())
        Refresh();
}

bool THelpViewer::OpenFile(const std::filesystem::path& path)
{
    // The option end mark keeps a name that begins with "-" a name.
    auto request = HelpRequest::FromArguments({"--", path.string()});
    if (!request.Ok()) {
        vcl::TMessageForm::Show(host::BoxKind::Error, kProgram, request.Error());
        return false;
    }
    // The old navigator refers to the old file, so it goes first. This happens only after the
    // request succeeded, which leaves the present file untouched on failure.
    m_navigator.reset();
    m_file = std::make_unique<HelpFile>(request.TakeFile());
    m_navigator = std::make_unique<HelpNavigator>(*m_file);
    // Bookmarks and history name topics of the file they were made in.
    LoadBookmarks(path.filename().string());
    Refresh();
    return true;
}

void THelpViewer::LoadBookmarks(const std::string& fileName)
{
    // Kept because DefineBookmark saves under this name; loading and saving must use the same one.
    m_fileName = fileName;
    m_bookmarks = BookmarkStore(m_fileName).Load();
}

void THelpViewer::Search()
{
    // The dialog's index points into *m_file, but only a topic number comes out, empty when the
    // dialog was cancelled.
    const auto number = TSearchDlg(*m_file).Execute();
    if (number)
        Open(*number);
}

void THelpViewer::ShowHistory()
{
    // Made on first use and then kept. A pick in it goes through Open, so it can be undone with
    // Back like a followed link.
    if (!m_history)
        m_history = std::make_unique<THistoryForm>([this](std::uint32_t number) { Open(number); });
    m_history->SetShown(m_navigator->Shown());
    // Sits against the help window's left edge, or at the screen's left edge when there is no room
    // for that.
    m_history->Move(std::max(0, Left() - m_history->width()), Top());
    m_history->show();
    m_history->raise();
}

void THelpViewer::FormClose()
{
    if (m_history)
        m_history->close();
}

void THelpViewer::DefineBookmark()
{
    const HelpTopic* topic = CurrentTopic();
    if (!topic)
        return;
    // Delete takes a bookmark out at once, even when the dialog is then cancelled.
    TBookmarkDlg(m_bookmarks, topic->title, topic->number).Execute();
    try {
        BookmarkStore(m_fileName).Save(m_bookmarks);
    } catch (const std::exception& error) {
        // The bookmarks in memory stay as edited even when saving them failed.
        vcl::TMessageForm::Show(host::BoxKind::Error, kProgram, error.what());
    }
}

void THelpViewer::Copy()
{
    const QTextCursor cursor = m_text->textCursor();
    // The cursor's selectedText() would mark paragraph breaks with U+2029; the fragment's plain
    // text has ordinary newlines.
    QApplication::clipboard()->setText(cursor.hasSelection() ? cursor.selection().toPlainText() : m_text->toPlainText());
}

void THelpViewer::About()
{
    vcl::TMessageForm box(host::BoxKind::Information, "About Tessaly Help",
                          "Tessaly Help\nShows the help files of Tessaly and its programs.");
    box.Execute(this);
}

QPushButton* THelpViewer::AddButton(QBoxLayout* row, const QString& text, const QString& name,
                                    std::function<void()> clicked)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // Reached by Tab but not by a click, so clicking a button leaves the keyboard focus in the
    // topic text.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, std::move(clicked));
    row->addWidget(button);
    return button;
}

void THelpViewer::OpenLink(const QUrl& link)
{
    bool ok = false;
    // The link's path is the topic number in decimal. An empty path, other text or a number too
    // large for uint leaves ok false, and the link is ignored.
    const uint number = link.path().toUInt(&ok);
    if (link.scheme() == QLatin1String(kTopicScheme) && ok)
        Open(std::uint32_t(number));
}

void THelpViewer::Refresh()
{
    const HelpTopic* topic = m_navigator->Current();
    if (!topic)
        return;
    SetCaption(topic->title + kTitleSuffix);
    m_text->SetTopic(Text(TopicHtml(*topic, *m_file)), Text(topic->title));
    m_back->setEnabled(m_navigator->CanGoBack());
    if (m_history)
        m_history->SetShown(m_navigator->Shown());

    // The navigator forgets the missing number on its next move, so the Refresh after that move
    // hides the note.
    if (const auto missing = m_navigator->Missing()) {
        m_note->setText(tr("This help file has no topic %1. Here are the contents instead.").arg(*missing));
        m_note->show();
    } else {
        m_note->hide();
    }
}

} // namespace winhelp
