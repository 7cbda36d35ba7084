/*
 * Turns file bytes into editor text and back. Decode records in a TextFormat what it strips or
 * converts, and Encode uses that format to put it back, so the format has to travel with the text
 * from loading to saving. Read ends in Decode, while Write expects bytes that are already encoded.
 */
#include "builtins/notepad/TextDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace notepad {

namespace {

constexpr char kEofMark = '\x1A';

bool FitsLatin1(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

LoadedText TextDocument::Decode(const QByteArray& bytes)
{
    LoadedText loaded;
    QByteArray body = bytes;
    // The mark goes before decoding, because 0x1A is valid UTF-8 and would otherwise end up in the
    // text.
    if (body.endsWith(kEofMark)) {
        loaded.format.eofMark = true;
        body.chop(1);
    }
    const qsizetype firstLf = body.indexOf('\n');
    // The first line feed decides for the whole text: in "a\r\nb" it is at 2 with '\r' at 1. The >
    // 0 test keeps the index in range when the line feed comes first or is missing (-1).
    loaded.format.crlf = firstLf > 0 && body[firstLf - 1] == '\r';
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    loaded.text = utf8.decode(body);
    if (utf8.hasError()) {
        loaded.format.latin1 = true;
        // Latin-1 gives each byte a character of its own, so this fallback takes whatever bytes it
        // gets.
        loaded.text = QString::fromLatin1(body);
    }
    if (loaded.format.crlf)
        loaded.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return loaded;
}

QByteArray TextDocument::Encode(const QString& text, const TextFormat& format)
{
    QString lines = text;
    if (format.crlf)
        lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QByteArray bytes = format.latin1 && FitsLatin1(lines) ? lines.toLatin1() : lines.toUtf8();
    if (format.eofMark)
        bytes.append(kEofMark);
    return bytes;
}

std::optional<LoadedText> TextDocument::Read(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return LoadedText{};
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        error = info.isDir() ? QStringLiteral("It is a folder.") : file.errorString();
        return std::nullopt;
    }
    return Decode(file.readAll());
}

bool TextDocument::Write(const QString& path, const QByteArray& bytes, QString& error)
{
    // QSaveFile writes a temporary file in the same folder, syncs it and renames it over the
    // old one on commit, which also keeps the old file's permissions.
    QSaveFile file(path);
    // The tests run in order, and a failed open or short write never reaches commit, which leaves
    // the old file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace notepad
