#pragma once
// One jump of the topic's text on the accessibility bus: a link named by its text, in the
// jump's place on the screen; pressing it takes the jump as a click on it does.
#include "platform/vcl/PartAccessible.h"

#include <QPointer>

namespace winhelp {

class TopicView;

class TopicLinkAccessible : public vcl::PartAccessible {
public:
    TopicLinkAccessible(TopicView* view, std::size_t index);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override;

protected:
    void Press() override;

private:
    QPointer<TopicView> m_view;
    std::size_t m_index;
};

} // namespace winhelp
