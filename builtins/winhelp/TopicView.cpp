#include "builtins/winhelp/TopicView.h"

#include "builtins/winhelp/TopicViewAccessible.h"
#include "platform/vcl/AccessibleFactory.h"

#include <QTextBlock>
#include <QTextCursor>

namespace winhelp {

namespace {

// The jumps of Windows 3.1 help: green text with a solid underline.
constexpr const char* kStyle = "a { color: #008000; text-decoration: underline; }"
                               "h2 { font-size: 12pt; margin-bottom: 6px; }";
constexpr int kMargin = 8;

} // namespace

TopicView::TopicView(QWidget* parent) : QTextBrowser(parent)
{
    QAccessible::installFactory(&vcl::CreateAccessible<TopicViewAccessible, TopicView>);
    setOpenLinks(false);
    document()->setDefaultStyleSheet(kStyle);
    document()->setDocumentMargin(kMargin);
}

void TopicView::SetTopic(const QString& html, const QString& title)
{
    setAccessibleName(title);
    // A line end after the last paragraph would read as a space at the end of the text.
    setHtml(html.trimmed());
    FindJumps();
}

void TopicView::FindJumps()
{
    m_jumps.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!fragment.isValid() || !format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            const QUrl target(format.anchorHref());
            const int end = fragment.position() + fragment.length();
            // One jump may be cut into fragments where its format changes.
            if (!m_jumps.empty() && m_jumps.back().target == target && m_jumps.back().end == fragment.position()) {
                m_jumps.back().text += fragment.text();
                m_jumps.back().end = end;
            } else {
                m_jumps.push_back({fragment.text(), target, fragment.position(), end});
            }
        }
    }
}

QRect TopicView::JumpRect(std::size_t index) const
{
    if (index >= m_jumps.size())
        return {};
    QTextCursor cursor(document());
    cursor.setPosition(m_jumps[index].start);
    const QRect first = cursorRect(cursor);
    cursor.setPosition(m_jumps[index].end);
    const QRect last = cursorRect(cursor);
    // A jump that wraps is placed by its first line, from its start to the right margin.
    const int right = last.top() == first.top() ? last.left() : viewport()->width() - kMargin;
    return QRect(QPoint(first.left(), first.top()), QPoint(std::max(first.left(), right), first.bottom()));
}

void TopicView::Follow(std::size_t index)
{
    if (index < m_jumps.size())
        emit anchorClicked(m_jumps[index].target);
}

} // namespace winhelp
