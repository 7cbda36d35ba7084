#pragma once
// The topic's text: read-only rich text on the window colour whose jumps are green and
// underlined, and which knows where its jumps are, so that the accessibility bus can offer
// each one as a link.
#include <QTextBrowser>
#include <QUrl>

#include <vector>

namespace winhelp {

class TopicView : public QTextBrowser {
    Q_OBJECT
public:
    struct Jump {
        QString text;
        QUrl target;
        // Character offsets of the jump's text in the plain text.
        int start = 0;
        int end = 0;
    };

    explicit TopicView(QWidget* parent = nullptr);

    // Shows the rich text of a topic, read on the bus by its title.
    void SetTopic(const QString& html, const QString& title);
    const std::vector<Jump>& Jumps() const { return m_jumps; }
    // The jump's first line in the viewport's coordinates.
    QRect JumpRect(std::size_t index) const;
    // Takes the jump as a click on it does.
    void Follow(std::size_t index);

private:
    void FindJumps();

    std::vector<Jump> m_jumps;
};

} // namespace winhelp
