#pragma once
// The History window: the topics shown, the one on screen first; Enter or a double click on one
// shows it again.
#include "builtins/winhelp/HelpFile.h"
#include "platform/vcl/TForm.h"

#include <functional>

class QListWidget;

namespace winhelp {

class THistoryForm : public vcl::TForm {
    Q_OBJECT
public:
    explicit THistoryForm(std::function<void(std::uint32_t)> open);

    // The topics must live until the next call.
    void SetShown(const std::vector<const HelpTopic*>& topics);
    QListWidget* List() const { return m_list; }

private:
    std::function<void(std::uint32_t)> m_open;
    std::vector<std::uint32_t> m_numbers;
    QListWidget* m_list;
};

} // namespace winhelp
