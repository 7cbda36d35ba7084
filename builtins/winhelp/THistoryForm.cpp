/*
 * Lists the topics it is given and hands the number of an activated one to the callback it was
 * built with. m_numbers runs parallel to the list's rows, so SetShown rebuilds both together.
 */
#include "builtins/winhelp/THistoryForm.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace winhelp {

namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 200;

} // namespace

THistoryForm::THistoryForm(std::function<void(std::uint32_t)> open)
    : vcl::TForm("MS_WINHELP_HISTORY", vcl::TBorderStyle::bsSizeable, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize),
      m_open(std::move(open)),
      m_list(new QListWidget(ClientArea()))
{
    SetCaption("Tessaly Help History");
    m_list->setAccessibleName(tr("Topics shown"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        // The number goes out by value: the callback may lead back to SetShown, which clears
        // m_numbers and deletes the items, so neither is used after the call.
        if (row >= 0 && std::size_t(row) < m_numbers.size())
            m_open(m_numbers[std::size_t(row)]);
    });
    SetClientSize(kWidth, kHeight);
}

void THistoryForm::SetShown(const std::vector<const HelpTopic*>& topics)
{
    m_numbers.clear();
    m_list->clear();
    for (const HelpTopic* topic : topics) {
        m_numbers.push_back(topic->number);
        m_list->addItem(QString::fromStdString(topic->title));
    }
    m_list->setCurrentRow(topics.empty() ? -1 : 0);
}

} // namespace winhelp
