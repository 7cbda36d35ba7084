/*
 * Runs the page where savers go from the description list into the chosen list, and from there are
 * selected, tested or set up. A row's whole text, path included, sits in its list item, so
 * handlers read the path back from the item. The list widget and m_list change together and in the
 * same order, which lets a row number serve for both. Clicking a chosen row stores its path in
 * m_saverFileName, and Test and Setup run that path, so the click has to come before them.
 * Buttons, double clicks and drops share the same handlers.
 */
#include "config/ScreenSaverPage.h"

#include "config/DialogControls.h"
#include "config/SaverDescription.h"
#include "core/ScreenSaverList.h"
#include "config/SetScreenSaver.h"
#include "controls/TLbxTabs.h"
#include "core/GetField.h"
#include "core/HelpContexts.h"
#include "core/ProgramState.h"
#include "platform/vcl/GuardedConnect.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TForm.h"
#include "platform/win/Shell.h"
#include "platform/win/Window.h"

#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kRowHeight = 13;
// In dialog units: both lie beyond their lists' right edges, so the path stays out of sight.
constexpr std::int16_t kDescTabStop = 70;
constexpr std::int16_t kListTabStop = 125;

// Giving the list to the item's constructor appends the item, and the list owns it from then on.
// The hint fixes only the height; its width is 0.
void AddRow(TLbxTabs* list, const std::string& line)
{
    auto* item = new QListWidgetItem(QString::fromStdString(line), list);
    item->setSizeHint(QSize(0, kRowHeight));
}

} // namespace

// The new controls are children of destPage, as is this object, so Qt destroys them with the page.
// The description list comes from the caller and is only set up here; m_list and m_state are held
// by reference and must outlive the page.
ScreenSaverPage::ScreenSaverPage(QWidget* destPage, ScreenSaverList& list, ProgramState& state, TLbxTabs* ssDescLbx)
    : QObject(destPage),
      m_list(list),
      m_state(state),
      m_ssEdt(MakeDisplay(destPage, QRect(8, 24, 274, 21))),
      m_ssLbx(new TLbxTabs(destPage)),
      m_ssDescLbx(ssDescLbx),
      m_addSSBtn(MakeButton(destPage, "&Add>>", QRect(196, 68, 86, 25), "Add Selected Screen Saver")),
      m_removeSSBtn(MakeButton(destPage, "&Remove", QRect(196, 100, 86, 25), "Remove Selected Screen Saver")),
      m_actSSBtn(MakeButton(destPage, "S&elect", QRect(196, 132, 86, 25), "Select as Current Screen Saver")),
      m_ssTestBtn(MakeButton(destPage, "&Test", QRect(196, 164, 86, 25), "Test Screen Saver")),
      m_ssSetupBtn(MakeButton(destPage, "&Setup", QRect(196, 196, 86, 25), "Setup Screen Saver"))
{
    MakeLabel(destPage, "Current Screen Saver:", QRect(8, 6, 274, 16))->setBuddy(m_ssEdt);
    m_ssDescLbx->SetTabStop(1, kDescTabStop);
    m_ssLbx->SetTabStop(1, kListTabStop);
    m_ssLbx->setGeometry(8, 68, 175, 190);
    // The list has no caption of its own: it holds the savers chosen on the page, apart from the
    // installed ones of the left list, whose caption is "Screen Savers".
    m_ssLbx->setAccessibleName("Screen Saver List");
    vcl::TForm::SetControlHelpContext(m_ssLbx, kHelpScreenSaverList);
    m_ssLbx->setAcceptDrops(true);
    m_ssLbx->setDragDropMode(QAbstractItemView::DropOnly);
    // Qt delivers an item view's drag events to its viewport, so the filter goes there and not on
    // the list itself.
    m_ssLbx->viewport()->installEventFilter(this);
    m_ssDescLbx->setAcceptDrops(true);
    m_ssDescLbx->viewport()->setAcceptDrops(true);
    m_ssDescLbx->viewport()->installEventFilter(this);
    // No row has been clicked yet, so there is nothing for a button to act on.
    EnableButtons(false, false, false, false, false);

    vcl::GuardedConnect(m_addSSBtn, &QPushButton::clicked, this, [this] { AddSSBtnClick(); });
    vcl::GuardedConnect(m_removeSSBtn, &QPushButton::clicked, this, [this] { RemoveSSBtnClick(); });
    vcl::GuardedConnect(m_actSSBtn, &QPushButton::clicked, this, [this] { ActSSBtnClick(); });
    vcl::GuardedConnect(m_ssTestBtn, &QPushButton::clicked, this, [this] { SSTestBtnClick(); });
    vcl::GuardedConnect(m_ssSetupBtn, &QPushButton::clicked, this, [this] { SSSetupBtnClick(); });
    // Moving through the rows with the keys makes them current as a click does.
    vcl::GuardedConnect(m_ssLbx, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that no row is current, as after the list is emptied; the buttons are then
        // left as they are.
        if (row >= 0)
            SSLBxClick();
    });
    vcl::GuardedConnect(m_ssDescLbx, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            SSDescLbxClick();
    });
    // Clicking the row that is already current changes no row, so the click is heard as well. A
    // click that does change the row can run the handler twice, which does no harm: it only sets
    // the same name and button states again.
    vcl::GuardedConnect(m_ssLbx, &QListWidget::itemClicked, this, [this] { SSLBxClick(); });
    vcl::GuardedConnect(m_ssDescLbx, &QListWidget::itemClicked, this, [this] { SSDescLbxClick(); });
    vcl::GuardedConnect(m_ssDescLbx, &QListWidget::itemDoubleClicked, this, [this] { SSDescLbxDblClick(); });
}

void ScreenSaverPage::ShowList()
{
    m_ssLbx->clear();
    for (const std::string& line : m_list.Rows())
        AddRow(m_ssLbx, line);
}

void ScreenSaverPage::ShowCurrentSaver(const std::string& description)
{
    m_ssEdt->setText(QString::fromStdString(description));
}

void ScreenSaverPage::FillDescriptions(const std::string& folder, const std::vector<std::string>& names)
{
    // Painting is held back while the rows go in, so a long folder does not redraw the list row by
    // row.
    m_ssDescLbx->setUpdatesEnabled(false);
    m_ssDescLbx->clear();
    for (const std::string& row : DescriptionRows(folder, names))
        AddRow(m_ssDescLbx, row);
    m_ssDescLbx->setUpdatesEnabled(true);
}

// The flags do not follow the order of the buttons on the page: select comes last here, though its
// button stands third.
void ScreenSaverPage::EnableButtons(bool add, bool remove, bool test, bool setup, bool select)
{
    m_addSSBtn->setEnabled(add);
    m_removeSSBtn->setEnabled(remove);
    m_ssTestBtn->setEnabled(test);
    m_ssSetupBtn->setEnabled(setup);
    m_actSSBtn->setEnabled(select);
}

void ScreenSaverPage::SSDescLbxClick() { EnableButtons(true, false, false, false, false); }

// Reached from the button, a double click and a drop, so it checks for a current row itself
// instead of relying on the button's state. A full list is refused before either the rows or the
// widget is touched, which keeps the two in step.
void ScreenSaverPage::AddSSBtnClick()
{
    const QListWidgetItem* current = m_ssDescLbx->currentItem();
    if (!current)
        return;
    if (m_list.Count() >= ScreenSaverList::kMaxRows) {
        vcl::MessageDlg("You cannot have more than " + std::to_string(ScreenSaverList::kMaxRows) + " screen savers!",
                        vcl::TMsgDlgType::mtInformation);
        return;
    }
    // With the row "Stars", tab, "^C:\WINDOWS\STARS.SCR", field 2 at "^" is the path and field 1
    // at the tab is "Stars".
    const std::string line = current->text().toStdString();
    m_list.Append(line);
    AddRow(m_ssLbx, line);
    // A saver that only the Windows runner runs has the runner ready before its first start.
    if (win::IsRunnerSaver(GetField(line, "^", 2).c_str()))
        win::PrepareWindowsRunner({});
}

// A drag from another application has a null source, for which the cast gives null, so it is
// refused.
bool ScreenSaverPage::SSLBxDragOver(QObject* source) const { return qobject_cast<TLbxTabs*>(source) != nullptr; }

// The dragged data is not read: what gets added is the current row of the description list.
void ScreenSaverPage::SSLBxDragDrop(QObject* source)
{
    if (SSLBxDragOver(source))
        AddSSBtnClick();
}

// Returning true keeps the event from the list's own drop handling, which would otherwise insert
// or refuse items by its own rules. Other events, and other watched objects, pass through.
bool ScreenSaverPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // Qt's drag enter and drag move events both derive from QDropEvent, so this cast holds for the
    // three types let through above.
    auto* drag = static_cast<QDropEvent*>(event);
    if (watched == m_ssDescLbx->viewport()) {
        // Over its own source the drag keeps the standard drag cursor; a drop there does nothing.
        drag->setAccepted(type != QEvent::Drop);
        return true;
    }
    if (watched != m_ssLbx->viewport())
        return false;
    const bool accepted = SSLBxDragOver(drag->source());
    drag->setAccepted(accepted);
    if (accepted) {
        // As a copy the row stays in the description list; after a move, Qt's item views remove
        // the dragged rows from their source.
        drag->setDropAction(Qt::CopyAction);
        if (type == QEvent::Drop)
            vcl::Application().Guard([this, drag] { SSLBxDragDrop(drag->source()); });
    }
    return true;
}

void ScreenSaverPage::RemoveSSBtnClick()
{
    const int current = m_ssLbx->currentRow();
    if (current >= 0) {
        m_list.Delete(current);
        // takeItem hands the item over to the caller, so it must be deleted here.
        delete m_ssLbx->takeItem(current);
    }
    // Taking out the current row can make a neighbour current, which runs SSLBxClick and enables
    // these buttons. They are therefore switched off after the removal, not before. Remove is left
    // alone, so several rows can be removed in succession.
    m_ssTestBtn->setEnabled(false);
    m_ssSetupBtn->setEnabled(false);
    m_actSSBtn->setEnabled(false);
    m_addSSBtn->setEnabled(false);
}

// The path is kept apart from the list so that Test and Setup need no row of their own; with no
// current row it becomes empty.
void ScreenSaverPage::SSLBxClick()
{
    const QListWidgetItem* current = m_ssLbx->currentItem();
    m_saverFileName = current ? GetField(current->text().toStdString(), "^", 2) : std::string();
    EnableButtons(false, true, true, true, true);
}

void ScreenSaverPage::ActSSBtnClick()
{
    const int current = m_ssLbx->currentRow();
    if (current >= 0) {
        // The row number is stored as the last saver used, and the same number finds the row in
        // m_list.
        m_state.Settings.LastSS = std::int16_t(current);
        ApplyRow(m_list.Rows()[std::size_t(current)]);
    } else {
        vcl::MessageDlg("You haven't selected a Screen Saver yet!", vcl::TMsgDlgType::mtInformation);
    }
}

void ScreenSaverPage::ApplyRow(const std::string& line)
{
    m_ssEdt->setText(QString::fromStdString(GetField(line, "\t", 1)));
    SetScreenSaver(GetField(line, "^", 2));
}

void ScreenSaverPage::RunSaver(const char* option, const std::string& shown)
{
    const std::string commandLine(CutText(m_saverFileName + option));
    const win::UINT started = win::WinExec(commandLine.c_str(), win::SW_SHOWNORMAL);
    // WinExec reports success with a value above 31; smaller values are error codes.
    if (started < 32) {
        vcl::MessageDlg("Could not execute " + shown, vcl::TMsgDlgType::mtError);
        return;
    }
    // A saver that ends at once without a window could not run either; told once its end is heard.
    win::OnStartFailure(win::HINSTANCE(started), [page = QPointer<ScreenSaverPage>(this), shown] {
        // The end may be heard after the page is gone, hence the guarded pointer. The message
        // waits for the event loop instead of opening inside the callback, and with the page as
        // the timer's context it is dropped if the page is destroyed in between.
        if (page)
            QTimer::singleShot(0, page.data(), [shown] {
                vcl::Application().Guard([&] { vcl::MessageDlg("Could not execute " + shown, vcl::TMsgDlgType::mtError); });
            });
    });
}

// By Windows convention "/s" starts the saver and "/c" opens its settings. The leading blank
// separates the switch from the path, and a failed test shows the command with its switch.
void ScreenSaverPage::SSTestBtnClick() { RunSaver(" /s", std::string(CutText(m_saverFileName + " /s"))); }

void ScreenSaverPage::SSSetupBtnClick() { RunSaver(" /c", m_saverFileName); }
