/*
 * A move goes through Show, which puts the topic being left on the back stack unless it is the one
 * asked for; Back pops that stack and pushes nothing. Either way Record puts the new topic at the
 * front of the history.
 */
#include "builtins/winhelp/HelpNavigator.h"

namespace winhelp {

HelpNavigator::HelpNavigator(const HelpFile& file)
    : m_file(file)
    , m_current(file.Contents())
{
    Record();
}

void HelpNavigator::Open(std::uint32_t number)
{
    const HelpTopic* topic = m_file.Find(number);
    Show(topic ? topic : m_file.Contents());
    // Set after Show, which clears m_missing even when the contents are already current.
    if (!topic)
        m_missing = number;
}

void HelpNavigator::OpenContents()
{
    Show(m_file.Contents());
}

bool HelpNavigator::Back()
{
    if (m_back.empty())
        return false;
    m_current = m_back.back();
    m_back.pop_back();
    m_missing.reset();
    Record();
    return true;
}

void HelpNavigator::Show(const HelpTopic* topic)
{
    m_missing.reset();
    if (topic == m_current)
        return;
    if (m_current) {
        if (m_back.size() == kMaxHistory)
            m_back.erase(m_back.begin());
        m_back.push_back(m_current);
    }
    m_current = topic;
    Record();
}

void HelpNavigator::Record()
{
    if (!m_current)
        return;
    if (m_shown.size() == kMaxShown)
        m_shown.pop_back();
    m_shown.insert(m_shown.begin(), m_current);
}

} // namespace winhelp
