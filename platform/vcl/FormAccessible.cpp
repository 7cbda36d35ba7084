#include "platform/vcl/FormAccessible.h"

#include "platform/vcl/FrameBoxAccessible.h"
#include "platform/vcl/TForm.h"

namespace vcl {

FormAccessible::FormAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Window)
{
    const FrameHit boxes[] = {FrameHit::SysMenu, FrameHit::MinButton, FrameHit::MaxButton};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new FrameBoxAccessible(form, boxes[i]);
        QAccessible::registerAccessibleInterface(m_boxes[i]);
    }
}

FormAccessible::~FormAccessible()
{
    for (FrameBoxAccessible* box : m_boxes)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(box));
}

QAccessibleInterface* FormAccessible::Create(const QString& className, QObject* object)
{
    if (className != QLatin1String(TForm::staticMetaObject.className()))
        return nullptr;
    auto* form = qobject_cast<TForm*>(object);
    return form ? new FormAccessible(form) : nullptr;
}

QAccessible::Role FormAccessible::role() const
{
    const auto* form = static_cast<const TForm*>(widget());
    return form->BorderStyle() == TBorderStyle::bsDialog ? QAccessible::Dialog : QAccessible::Window;
}

int FormAccessible::ShownBoxes(std::array<FrameBoxAccessible*, 3>& shown) const
{
    int count = 0;
    for (FrameBoxAccessible* box : m_boxes)
        if (box->Shown())
            shown[std::size_t(count++)] = box;
    return count;
}

int FormAccessible::childCount() const
{
    std::array<FrameBoxAccessible*, 3> shown{};
    return ShownBoxes(shown) + QAccessibleWidget::childCount();
}

QAccessibleInterface* FormAccessible::child(int index) const
{
    std::array<FrameBoxAccessible*, 3> shown{};
    const int boxes = ShownBoxes(shown);
    if (index < 0)
        return nullptr;
    return index < boxes ? shown[std::size_t(index)] : QAccessibleWidget::child(index - boxes);
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    std::array<FrameBoxAccessible*, 3> shown{};
    const int boxes = ShownBoxes(shown);
    for (int i = 0; i < boxes; ++i)
        if (shown[std::size_t(i)] == child)
            return i;
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + boxes;
}

} // namespace vcl
