#pragma once
// The icons a file holds, as ExtractIcon counts them: one for an .ICO file, one per icon group
// for a 16-bit (NE) or 32/64-bit (PE) module, and, as this host's own addition, one for a PNG,
// XPM or SVG picture.
#include "platform/win/ByteReader.h"
#include "platform/win/IcoReader.h"
#include "platform/win/IconResources.h"

#include <QImage>

namespace win {

class IconExtractor {
public:
    enum class Kind {
        Other,    // neither a program, a library, an icon file nor a picture we read
        IconFile, // an .ICO file
        Program,  // a module or a Linux program: icons only in NE and PE modules
        Picture,
    };

    // Reads the bytes' kind and directories; the bytes must outlive the extractor.
    explicit IconExtractor(Bytes file);

    Kind FileKind() const { return m_kind; }
    int Count() const;
    // Icon `index` as drawn, 32 × 32; a null image when the file holds no such icon or none of
    // its images can be read.
    QImage Image(int index) const;

private:
    void ReadModule();
    QImage ModuleIcon(int index) const;
    QImage FileIcon() const;

    Bytes m_file;
    Kind m_kind = Kind::Other;
    std::vector<IconDirEntry> m_fileEntries;
    IconResources m_resources;
    QImage m_picture;
};

} // namespace win
