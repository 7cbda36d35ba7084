#pragma once
// The Bookmark Define dialog: a name for the topic shown, proposed as its title, the bookmarks
// defined so far, OK to mark the topic under the name, and Delete for the bookmark selected.
#include "builtins/winhelp/BookmarkList.h"
#include "platform/vcl/TForm.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace winhelp {

class TBookmarkDlg : public vcl::TForm {
    Q_OBJECT
public:
    // The list must outlive the dialog; OK defines the bookmark in it, Delete deletes from it.
    TBookmarkDlg(BookmarkList& bookmarks, const std::string& title, std::uint32_t topic);

    // Shows the dialog modally; true when OK defined a bookmark.
    bool Execute();

    QLineEdit* Name() const { return m_name; }
    QListWidget* Marks() const { return m_marks; }
    QPushButton* DeleteButton() const { return m_delete; }

private:
    void Fill();

    BookmarkList& m_bookmarks;
    const std::uint32_t m_topic;
    bool m_defined = false;
    QLineEdit* m_name;
    QListWidget* m_marks;
    QPushButton* m_delete;
};

} // namespace winhelp
