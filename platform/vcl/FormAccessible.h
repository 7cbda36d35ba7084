#pragma once
// A form on the accessibility bus: a window (a dialog for the dialog frame) named by its
// caption, whose children are the boxes its frame draws and then the client area.
#include "platform/vcl/PartsAccessible.h"

#include <array>

namespace vcl {

class FrameBoxAccessible;
class TForm;

class FormAccessible : public PartsAccessible {
public:
    explicit FormAccessible(TForm* form);

    // The control-menu box, which holds the open system menu.
    FrameBoxAccessible* SystemMenuBox() const { return m_boxes[0]; }

    QAccessible::Role role() const override;

protected:
    int PartCount() const override;
    QAccessibleInterface* Part(int index) const override;

private:
    std::array<FrameBoxAccessible*, 3> m_boxes{};
};

} // namespace vcl
