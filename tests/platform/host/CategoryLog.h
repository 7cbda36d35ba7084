#pragma once
// The messages of one logging category while it lives, with that category switched on.
#include <QStringList>

namespace hosttest {

class CategoryLog {
public:
    explicit CategoryLog(const char* category);
    ~CategoryLog();
    CategoryLog(const CategoryLog&) = delete;
    CategoryLog& operator=(const CategoryLog&) = delete;

    const QStringList& Lines() const { return m_lines; }
    // The lines that mention the text.
    QStringList Mentioning(const std::string& text) const;

private:
    QByteArray m_category;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace hosttest
