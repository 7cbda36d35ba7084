#pragma once
// The topic's text on the accessibility bus: a read-only document named by the topic's title
// that a screen reader reads through its text, with one link child for each jump.
#include "platform/vcl/PartsAccessible.h"

#include <QAccessibleTextInterface>

#include <vector>

namespace winhelp {

class TopicLinkAccessible;
class TopicView;

class TopicViewAccessible : public vcl::PartsAccessible, public QAccessibleTextInterface {
public:
    explicit TopicViewAccessible(TopicView* view);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    using QAccessibleWidget::text;

protected:
    int PartCount() const override;
    // Made when first asked for; a link stands for the jump of its index in whatever topic shows.
    QAccessibleInterface* Part(int index) const override;

private:
    TopicView* View() const;

    mutable std::vector<TopicLinkAccessible*> m_links;
};

} // namespace winhelp
