/*
 * Answers accessibility queries about one jump by its index, looking the jump up afresh in the
 * view's current list on each call, so no text or position is stored here.
 */
#include "builtins/winhelp/TopicLinkAccessible.h"

#include "builtins/winhelp/TopicView.h"

namespace winhelp {

TopicLinkAccessible::TopicLinkAccessible(TopicView* view, std::size_t index)
    : vcl::PartAccessible(view), m_view(view), m_index(index)
{
}

// The guarded pointer turns null once the view is destroyed, and the index can fall past the end
// when a topic with fewer jumps is shown. text, rect and state test this before they touch the
// view.
bool TopicLinkAccessible::isValid() const { return m_view && m_index < m_view->Jumps().size(); }

QString TopicLinkAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? m_view->Jumps()[m_index].text : QString();
}

QRect TopicLinkAccessible::rect() const
{
    return isValid() ? OnScreen(m_view->viewport(), m_view->JumpRect(m_index)) : QRect();
}

QAccessible::State TopicLinkAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const QRect place = m_view->JumpRect(m_index);
    s.invisible = !m_view->isVisible();
    // A jump scrolled out of the text's view is not on the screen.
    s.offscreen = !m_view->viewport()->rect().intersects(place);
    s.linked = true;
    s.focusable = true;
    return s;
}

void TopicLinkAccessible::Press() { m_view->Follow(m_index); }

} // namespace winhelp
