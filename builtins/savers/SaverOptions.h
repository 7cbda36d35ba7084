#pragma once
// A saver's options as CONTROL.INI [Screen Saver.<title>] keeps them, read and written through
// the layer's profile functions; numbers out of their range are brought into it.
#include "builtins/savers/SaverCatalog.h"

#include <QString>

#include <map>
#include <string>

namespace savers {

class SaverOptions {
public:
    static SaverOptions Load(const SaverKind& kind);
    // False when the profile refused a value.
    bool Save() const;

    int Number(const std::string& key) const;
    QString Text(const std::string& key) const;
    void Set(const std::string& key, const QString& value);

private:
    explicit SaverOptions(const SaverKind& kind) : m_kind(&kind) {}
    const SaverOption* Option(const std::string& key) const;
    std::string Section() const;

    const SaverKind* m_kind;
    std::map<std::string, QString> m_values;
};

} // namespace savers
