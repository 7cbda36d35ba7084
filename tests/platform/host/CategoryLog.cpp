#include "tests/platform/host/CategoryLog.h"

#include <QLoggingCategory>

namespace hosttest {

namespace {

// Qt's message handler is one plain function, so it finds the open log through this.
CategoryLog* g_open = nullptr;

} // namespace

CategoryLog::CategoryLog(const char* category) : m_category(category)
{
    g_open = this;
    QLoggingCategory::setFilterRules(QString::fromLatin1(m_category) + "=true");
    m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (g_open && context.category && g_open->m_category == context.category)
            g_open->m_lines.append(text);
    });
}

CategoryLog::~CategoryLog()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules("");
    g_open = nullptr;
}

QStringList CategoryLog::Mentioning(const std::string& text) const { return m_lines.filter(QString::fromStdString(text)); }

} // namespace hosttest
