#pragma once
// The Search dialog: the file's keywords in a list that the word typed above it narrows, Show
// Topics for the topics of the keyword chosen, and Go To for the topic chosen among them.
#include "builtins/winhelp/KeywordIndex.h"
#include "platform/vcl/TForm.h"

#include <cstdint>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace winhelp {

class TSearchDlg : public vcl::TForm {
    Q_OBJECT
public:
    // The file must outlive the dialog.
    explicit TSearchDlg(const HelpFile& file);

    // Shows the dialog modally; the number of the topic to go to, or nullopt after Cancel.
    std::optional<std::uint32_t> Execute();

    QLineEdit* Word() const { return m_word; }
    QListWidget* Keywords() const { return m_keywords; }
    QListWidget* Topics() const { return m_topics; }
    QPushButton* ShowTopicsButton() const { return m_showTopics; }
    QPushButton* GoToButton() const { return m_goTo; }

private:
    void Narrow(const QString& typed);
    void ShowTopics();
    void GoTo();

    const KeywordIndex m_index;
    // The entries the keyword list shows, row by row.
    std::vector<const KeywordEntry*> m_shown;
    const KeywordEntry* m_chosen = nullptr;
    std::optional<std::uint32_t> m_result;
    QLineEdit* m_word;
    QListWidget* m_keywords;
    QListWidget* m_topics;
    QPushButton* m_showTopics;
    QPushButton* m_goTo;
};

} // namespace winhelp
