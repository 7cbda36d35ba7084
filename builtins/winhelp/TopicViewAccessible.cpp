/*
 * Presents the topic view to assistive tools both as readable text and as the parent of its links.
 * Text calls work on the view's own cursor and document, so a selection or caret set here is the
 * one the user sees. Offsets are clamped to the length of the plain text before they reach a
 * cursor, since QTextCursor refuses positions outside the document. Links are made on demand and
 * kept by index from one topic to the next.
 */
#include "builtins/winhelp/TopicViewAccessible.h"

#include "builtins/winhelp/TopicLinkAccessible.h"
#include "builtins/winhelp/TopicView.h"

#include <QTextCursor>

#include <algorithm>

namespace winhelp {

TopicViewAccessible::TopicViewAccessible(TopicView* view) : vcl::PartsAccessible(view, QAccessible::Document) {}

TopicView* TopicViewAccessible::View() const { return static_cast<TopicView*>(widget()); }

QAccessible::State TopicViewAccessible::state() const
{
    QAccessible::State s = vcl::PartsAccessible::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

void* TopicViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base class with an address of its own inside the object, so
    // the cast has to happen here, before the type is lost in void*.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return vcl::PartsAccessible::interface_cast(type);
}

int TopicViewAccessible::PartCount() const { return int(View()->Jumps().size()); }

QAccessibleInterface* TopicViewAccessible::Part(int index) const
{
    // Links are made in order up to the index asked for, so a link's place in the list is also its
    // jump's index: asking for 2 on an empty list makes 0, 1 and 2.
    while (int(m_links.size()) <= index) {
        m_links.push_back(new TopicLinkAccessible(View(), m_links.size()));
        Keep(m_links.back());
    }
    return m_links[std::size_t(index)];
}

void TopicViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const QTextCursor cursor = View()->textCursor();
    // Only selection 0 can exist; another index, or no selected text, gives 0 and 0.
    const bool has = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = has ? cursor.selectionStart() : 0;
    *endOffset = has ? cursor.selectionEnd() : 0;
}

int TopicViewAccessible::selectionCount() const { return View()->textCursor().hasSelection() ? 1 : 0; }

// The view holds a single selection, so adding one replaces what was selected before.
void TopicViewAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TopicViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    // textCursor() returns a copy, so the change takes effect only once the copy is set back.
    QTextCursor cursor = View()->textCursor();
    cursor.clearSelection();
    View()->setTextCursor(cursor);
}

void TopicViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int count = characterCount();
    QTextCursor cursor = View()->textCursor();
    cursor.setPosition(std::clamp(startOffset, 0, count));
    // The first call puts the anchor at the start and this one moves only the caret, which
    // therefore ends at endOffset, even when that lies before the start.
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    View()->setTextCursor(cursor);
}

int TopicViewAccessible::cursorPosition() const { return View()->textCursor().position(); }

void TopicViewAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = View()->textCursor();
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    View()->setTextCursor(cursor);
}

QString TopicViewAccessible::text(int startOffset, int endOffset) const
{
    const QString all = View()->toPlainText();
    // With 10 characters, 4 to 50 gives characters 4 to 9, and 4 to 2 gives an empty string,
    // because the end is never taken below the start.
    const int start = std::clamp(startOffset, 0, int(all.size()));
    // -1 asks for the text to its end.
    const int end = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
    return all.mid(start, end - start);
}

int TopicViewAccessible::characterCount() const { return int(View()->toPlainText().size()); }

QRect TopicViewAccessible::characterRect(int offset) const
{
    QTextCursor cursor(View()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    // cursorRect answers in viewport coordinates, so only the corner is mapped to the screen and
    // the size stays.
    const QRect local = View()->cursorRect(cursor);
    return QRect(View()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int TopicViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = View()->viewport()->mapFromGlobal(point);
    // cursorForPosition finds the nearest position even for a point outside the text's view, so
    // such points are turned away first with -1.
    return View()->viewport()->rect().contains(local) ? View()->cursorForPosition(local).position() : -1;
}

void TopicViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // ensureCursorVisible follows the view's cursor, so the substring is selected first; the caret
    // lands on its end, and that is the place scrolled to.
    setSelection(0, startIndex, endIndex);
    View()->ensureCursorVisible();
}

QString TopicViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace winhelp
