#pragma once
// The help window in the Windows 3.1 shape: the File, Edit, Bookmark and Help menus, the button
// bar (Contents, Search, Back, History) and the topic's text with its jumps; Esc closes it. A
// sizing window of its own on the right of the screen; the navigation itself is HelpNavigator's.
#include "builtins/winhelp/BookmarkList.h"
#include "builtins/winhelp/HelpFile.h"
#include "builtins/winhelp/HelpNavigator.h"
#include "platform/vcl/TForm.h"

#include <filesystem>
#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace winhelp {

class THistoryForm;
class TopicView;

class THelpViewer : public vcl::TForm {
    Q_OBJECT
public:
    // The file must hold at least one topic; its bookmarks are kept under its name (as
    // "MORVANE.HLP"). How to Use Help opens helpOnHelp.
    THelpViewer(HelpFile file, const std::string& fileName, std::filesystem::path helpOnHelp);
    ~THelpViewer() override;

    void Open(std::uint32_t number);
    void OpenContents();
    void Back();
    // Shows the contents of another help file; a file that cannot be shown keeps the one shown
    // and says why in a box. False then.
    bool OpenFile(const std::filesystem::path& path);
    void Search();
    void ShowHistory();
    void DefineBookmark();
    // The selected text, or the whole topic when nothing is selected, to the clipboard.
    void Copy();
    void About();

    const HelpTopic* CurrentTopic() const { return m_navigator->Current(); }
    QMenuBar* MenuBar() const { return m_menuBar; }
    TopicView* TopicText() const { return m_text; }
    THistoryForm* History() const { return m_history.get(); }
    const BookmarkList& Bookmarks() const { return m_bookmarks; }

protected:
    // The History window goes with the help window, so that the program ends with it.
    void FormClose() override;

private:
    void BuildMenus();
    void LoadBookmarks(const std::string& fileName);
    void FillBookmarkMenu();
    QPushButton* AddButton(QBoxLayout* row, const QString& text, const QString& name,
                           std::function<void()> clicked);
    void OpenLink(const QUrl& link);
    void Refresh();
    // Where Windows 3.1 put help: the right part of the screen, over its whole height.
    void PlaceAsHelp();

    const std::filesystem::path m_helpOnHelp;
    std::unique_ptr<HelpFile> m_file;
    std::unique_ptr<HelpNavigator> m_navigator;
    std::string m_fileName;
    BookmarkList m_bookmarks;
    std::unique_ptr<THistoryForm> m_history;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_bookmarkMenu = nullptr;
    TopicView* m_text = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace winhelp
