/*
 * Carries a saver's option values between CONTROL.INI, the setup dialog and the scenes. Load fills
 * the map with one string per option, Set changes it in memory and Save writes it back. The
 * strings stay as read; parsing and limiting happen whenever Number is called. The kind is held by
 * pointer and must outlive the object.
 */
#include "builtins/savers/SaverOptions.h"

#include "platform/win/Profile.h"

namespace savers {

namespace {
constexpr const char* kProfile = "CONTROL.INI";
}

SaverOptions SaverOptions::Load(const SaverKind& kind)
{
    SaverOptions options(kind);
    const std::string section = options.Section();
    for (const SaverOption& option : kind.options) {
        char buffer[256];
        win::GetPrivateProfileString(section.c_str(), option.key, option.initial, buffer, sizeof buffer, kProfile);
        options.m_values[option.key] = QString::fromLocal8Bit(buffer);
    }
    return options;
}

bool SaverOptions::Save() const
{
    const std::string section = Section();
    for (const SaverOption& option : m_kind->options) {
        // Numbers are written as Number returns them, so a stored Speed of "99" is saved as "10".
        const std::string value = option.text ? Text(option.key).toLocal8Bit().toStdString()
                                              : std::to_string(Number(option.key));
        // Stops at the first refusal; options written before it stay written.
        if (!win::WritePrivateProfileString(section.c_str(), option.key, value.c_str(), kProfile))
            return false;
    }
    return true;
}

const SaverOption* SaverOptions::Option(const std::string& key) const
{
    for (const SaverOption& option : m_kind->options)
        if (key == option.key)
            return &option;
    return nullptr;
}

int SaverOptions::Number(const std::string& key) const
{
    const SaverOption* option = Option(key);
    if (!option)
        return 0;
    bool ok = false;
    const int value = Text(key).trimmed().toInt(&ok);
    // Unreadable text falls back to the initial value before the limits apply: for Speed, "abc"
    // gives 5 and "0" gives 1.
    return qBound(option->minimum, ok ? value : QString(option->initial).toInt(), option->maximum);
}

QString SaverOptions::Text(const std::string& key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? QString() : found->second;
}

void SaverOptions::Set(const std::string& key, const QString& value)
{
    if (Option(key))
        m_values[key] = value;
}

std::string SaverOptions::Section() const { return std::string("Screen Saver.") + m_kind->title; }

} // namespace savers
