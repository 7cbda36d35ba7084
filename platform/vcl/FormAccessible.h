#pragma once
// A form on the accessibility bus: a window (a dialog for the dialog frame) named by its
// caption, whose children are the boxes its frame draws and then the client area.
#include <QAccessibleWidget>

#include <array>

namespace vcl {

class FrameBoxAccessible;
class TForm;

class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(TForm* form);
    ~FormAccessible() override;

    // The factory for QAccessible::installFactory: this interface for every form.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    // The control-menu box, which holds the open system menu.
    FrameBoxAccessible* SystemMenuBox() const { return m_boxes[0]; }

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // The boxes the frame draws now, in their order on the caption.
    int ShownBoxes(std::array<FrameBoxAccessible*, 3>& shown) const;

    std::array<FrameBoxAccessible*, 3> m_boxes{};
};

} // namespace vcl
