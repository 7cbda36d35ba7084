/*
 * Exposes a form's visible frame boxes to accessibility clients as parts numbered without gaps.
 */
#include "platform/vcl/FormAccessible.h"

#include "platform/vcl/FrameBoxAccessible.h"
#include "platform/vcl/TForm.h"

namespace vcl {

FormAccessible::FormAccessible(TForm* form) : PartsAccessible(form, QAccessible::Window)
{
    // SystemMenuBox returns the first entry, so SysMenu has to stay in front.
    const FrameHit boxes[] = {FrameHit::SysMenu, FrameHit::MinButton, FrameHit::MaxButton};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new FrameBoxAccessible(form, boxes[i]);
        Keep(m_boxes[i]);
    }
}

QAccessible::Role FormAccessible::role() const
{
    const auto* form = static_cast<const TForm*>(widget());
    return form->BorderStyle() == TBorderStyle::bsDialog ? QAccessible::Dialog : QAccessible::Window;
}

int FormAccessible::PartCount() const
{
    int count = 0;
    for (FrameBoxAccessible* box : m_boxes)
        count += box->Shown() ? 1 : 0;
    return count;
}

QAccessibleInterface* FormAccessible::Part(int index) const
{
    // Hidden boxes use up no index: with only the minimise box hidden, Part(1) is the maximise
    // box. PartCount has to apply the same test.
    for (FrameBoxAccessible* box : m_boxes)
        if (box->Shown() && index-- == 0)
            return box;
    return nullptr;
}

} // namespace vcl
