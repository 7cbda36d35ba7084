/*
 * Lists the DOS drives once, at construction, and stores each letter as its item's data, so that
 * choosing and finding a drive never depend on the text shown.
 */
#include "config/DriveComboBox.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"

#include <QSignalBlocker>

#include <cctype>

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent)
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    for (char letter : ns.Drives()) {
        QString text = QString(QChar(char(std::tolower(static_cast<unsigned char>(letter))))) + ":";
        if (const auto* root = ns.DriveRoot(letter)) {
            // A host root such as "/" has no file name, so its whole path is shown instead, as in
            // "c: [/]".
            const std::string name = root->filename().empty() ? root->string() : root->filename().string();
            text += " [" + QString::fromStdString(name) + "]";
        }
        addItem(text, QChar(letter));
    }
    connect(this, &QComboBox::activated, this, [this](int index) {
        emit DriveChosen(itemData(index).toChar().toLatin1());
    });
}

char DriveComboBox::Drive() const
{
    const int index = currentIndex();
    return index < 0 ? 0 : itemData(index).toChar().toLatin1();
}

void DriveComboBox::SetDrive(char letter)
{
    const QSignalBlocker blocker(this);
    // A letter not in the list gives index -1, which leaves no drive shown and makes Drive return
    // 0.
    setCurrentIndex(findData(QChar(char(std::toupper(static_cast<unsigned char>(letter))))));
}
