#pragma once
// Small reference pictures of the Windows 3.1 controls in the default colour scheme, and their
// comparison with a picture of the screen or of a widget.
#include <QColor>
#include <QImage>
#include <QPoint>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace win31pictures {

// Letters of the reference pictures, in Windows 3.1's default colour scheme.
inline const std::map<char, QColor> kLetters{
    {'K', QColor(0, 0, 0)},       // WindowFrame, WindowText
    {'W', QColor(255, 255, 255)}, // ButtonHilight, Window
    {'G', QColor(192, 192, 192)}, // ButtonFace
    {'D', QColor(128, 128, 128)}, // ButtonShadow, GrayText
};

// A 16x12 push button without a label.
inline const std::vector<std::string> kButton{
    ".KKKKKKKKKKKKKK.", "KWWWWWWWWWWWWWDK", "KWWWWWWWWWWWWDDK", "KWWGGGGGGGGGGDDK",
    "KWWGGGGGGGGGGDDK", "KWWGGGGGGGGGGDDK", "KWWGGGGGGGGGGDDK", "KWWGGGGGGGGGGDDK",
    "KWWGGGGGGGGGGDDK", "KWDDDDDDDDDDDDDK", "KDDDDDDDDDDDDDDK", ".KKKKKKKKKKKKKK.",
};
inline const std::vector<std::string> kDefaultButton{
    ".KKKKKKKKKKKKKK.", "KKKKKKKKKKKKKKKK", "KKWWWWWWWWWWWDKK", "KKWWWWWWWWWWDDKK",
    "KKWWGGGGGGGGDDKK", "KKWWGGGGGGGGDDKK", "KKWWGGGGGGGGDDKK", "KKWWGGGGGGGGDDKK",
    "KKWDDDDDDDDDDDKK", "KKDDDDDDDDDDDDKK", "KKKKKKKKKKKKKKKK", ".KKKKKKKKKKKKKK.",
};
inline const std::vector<std::string> kPressedButton{
    ".KKKKKKKKKKKKKK.", "KDDDDDDDDDDDDDDK", "KDGGGGGGGGGGGGGK", "KDGGGGGGGGGGGGGK",
    "KDGGGGGGGGGGGGGK", "KDGGGGGGGGGGGGGK", "KDGGGGGGGGGGGGGK", "KDGGGGGGGGGGGGGK",
    "KDGGGGGGGGGGGGGK", "KDGGGGGGGGGGGGGK", "KDGGGGGGGGGGGGGK", ".KKKKKKKKKKKKKK.",
};
// The 13x13 box of a check box, on, off and greyed.
inline const std::vector<std::string> kCheckOn{
    "KKKKKKKKKKKKK", "KKWWWWWWWWWKK", "KWKWWWWWWWKWK", "KWWKWWWWWKWWK", "KWWWKWWWKWWWK",
    "KWWWWKWKWWWWK", "KWWWWWKWWWWWK", "KWWWWKWKWWWWK", "KWWWKWWWKWWWK", "KWWKWWWWWKWWK",
    "KWKWWWWWWWKWK", "KKWWWWWWWWWKK", "KKKKKKKKKKKKK",
};
inline const std::vector<std::string> kCheckOff{
    "KKKKKKKKKKKKK", "KWWWWWWWWWWWK", "KWWWWWWWWWWWK", "KWWWWWWWWWWWK", "KWWWWWWWWWWWK",
    "KWWWWWWWWWWWK", "KWWWWWWWWWWWK", "KWWWWWWWWWWWK", "KWWWWWWWWWWWK", "KWWWWWWWWWWWK",
    "KWWWWWWWWWWWK", "KWWWWWWWWWWWK", "KKKKKKKKKKKKK",
};
inline const std::vector<std::string> kCheckGreyed{
    "KKKKKKKKKKKKK", "KDWWWWWWWWWDK", "KWDWWWWWWWDWK", "KWWDWWWWWDWWK", "KWWWDWWWDWWWK",
    "KWWWWDWDWWWWK", "KWWWWWDWWWWWK", "KWWWWDWDWWWWK", "KWWWDWWWDWWWK", "KWWDWWWWWDWWK",
    "KWDWWWWWWWDWK", "KDWWWWWWWWWDK", "KKKKKKKKKKKKK",
};
// The 12x12 radio button, on and off; '.' is the dialog's face.
inline const std::vector<std::string> kRadioOn{
    "GGGGKKKKGGGG", "GGKKWWWWKKGG", "GKWWWWWWWWKG", "GKWWWWWWWWKG", "KWWWWKKWWWWK", "KWWWKKKKWWWK",
    "KWWWKKKKWWWK", "KWWWWKKWWWWK", "GKWWWWWWWWKG", "GKWWWWWWWWKG", "GGKKWWWWKKGG", "GGGGKKKKGGGG",
};
inline const std::vector<std::string> kRadioOff{
    "GGGGKKKKGGGG", "GGKKWWWWKKGG", "GKWWWWWWWWKG", "GKWWWWWWWWKG", "KWWWWWWWWWWK", "KWWWWWWWWWWK",
    "KWWWWWWWWWWK", "KWWWWWWWWWWK", "GKWWWWWWWWKG", "GKWWWWWWWWKG", "GGKKWWWWKKGG", "GGGGKKKKGGGG",
};

// The first difference of the picture at `at` (its top-left corner by default) from the
// reference, or "" when none.
inline std::string Compare(const QImage& image, const std::vector<std::string>& rows, QColor around, QPoint at = {})
{
    for (int y = 0; y < int(rows.size()); ++y) {
        for (int x = 0; x < int(rows[y].size()); ++x) {
            const QColor expected = rows[y][x] == '.' ? around : kLetters.at(rows[y][x]);
            const QColor actual = image.pixelColor(at.x() + x, at.y() + y);
            if (actual != expected)
                return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                       actual.name().toStdString() + ", not " + expected.name().toStdString();
        }
    }
    return {};
}

// The n x n corner of a reference, its top-left or its bottom-right: a button's corners are the
// same at every size.
inline std::vector<std::string> Corner(const std::vector<std::string>& rows, bool bottomRight, int n)
{
    std::vector<std::string> corner;
    const std::size_t top = bottomRight ? rows.size() - std::size_t(n) : 0;
    for (std::size_t y = top; y < top + std::size_t(n); ++y)
        corner.push_back(bottomRight ? rows[y].substr(rows[y].size() - std::size_t(n)) : rows[y].substr(0, std::size_t(n)));
    return corner;
}

// Where the reference stands in the image within `radius` pixels of `near`; nullopt when nowhere.
inline std::optional<QPoint> Find(const QImage& image, const std::vector<std::string>& rows, QColor around, QPoint near,
                                  int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (Compare(image, rows, around, near + QPoint(dx, dy)).empty())
                return near + QPoint(dx, dy);
    return std::nullopt;
}

} // namespace win31pictures
