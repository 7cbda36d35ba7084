#pragma once
// The help window: the list of topics beside the text of the one shown, with Contents and Back;
// Esc closes it. A sizing window of its own; the navigation itself is HelpNavigator's.
#include "builtins/winhelp/HelpFile.h"
#include "builtins/winhelp/HelpNavigator.h"
#include "platform/vcl/TForm.h"

#include <functional>

class QBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace winhelp {

class THelpViewer : public vcl::TForm {
public:
    // The file must hold at least one topic.
    explicit THelpViewer(HelpFile file);

    void Open(std::uint32_t number);
    void OpenContents();
    void Back();
    const HelpTopic* CurrentTopic() const { return m_navigator.Current(); }

private:
    QPushButton* AddButton(QBoxLayout* row, const QString& text, const QString& name,
                           std::function<void()> clicked);
    void OpenLink(const QUrl& link);
    void Refresh();

    const HelpFile m_file;
    HelpNavigator m_navigator;
    QListWidget* m_topicList = nullptr;
    QTextBrowser* m_text = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace winhelp
