#pragma once
// A text file as the editor shows it and as it goes back to disk: line ends, a DOS end-of-file
// byte and the single-byte encoding of older files are kept as they were found.
#include <QByteArray>
#include <QString>

#include <optional>

namespace notepad {

struct TextFormat {
    bool crlf = false;    // lines end in CR LF
    bool eofMark = false; // the file ends with the DOS end-of-file byte 0x1A
    bool latin1 = false;  // the bytes were not UTF-8
};

struct LoadedText {
    QString text; // lines end in "\n" alone
    TextFormat format;
};

class TextDocument {
public:
    static LoadedText Decode(const QByteArray& bytes);
    // Text that Latin-1 cannot hold is written as UTF-8 instead of being lost.
    static QByteArray Encode(const QString& text, const TextFormat& format);

    // A file that does not exist yet is empty text; nullopt with the reason for one that
    // cannot be read.
    static std::optional<LoadedText> Read(const QString& path, QString& error);
    // Replaces the file whole or not at all (a temporary file beside it, flushed to disk, then
    // renamed over it, keeping its permissions); false with the reason otherwise.
    static bool Write(const QString& path, const QByteArray& bytes, QString& error);
};

} // namespace notepad
