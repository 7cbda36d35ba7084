#pragma once
// A widget on the accessibility bus whose first children are parts it draws itself (see
// PartAccessible), then its child widgets. The parts are made by the derived class, kept
// registered here and deleted with this interface.
#include <QAccessibleWidget>

#include <vector>

namespace vcl {

class PartsAccessible : public QAccessibleWidget {
public:
    PartsAccessible(QWidget* widget, QAccessible::Role role);
    ~PartsAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

protected:
    // The parts shown now, and the one at an index below PartCount().
    virtual int PartCount() const = 0;
    virtual QAccessibleInterface* Part(int index) const = 0;
    // Registers a part made by the derived class; it lives as long as this interface.
    QAccessibleInterface* Keep(QAccessibleInterface* part) const;

private:
    // The child widgets that stand as objects of their own.
    std::vector<QAccessibleInterface*> WidgetChildren() const;

    mutable std::vector<QAccessible::Id> m_parts;
};

} // namespace vcl
