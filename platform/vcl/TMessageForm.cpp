#include "platform/vcl/TMessageForm.h"

#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/MessageIcon.h"
#include "platform/vcl/SystemLook.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QWindow>

#include <algorithm>
#include <span>

namespace vcl {

namespace {

constexpr int kMargin = 16;
constexpr int kIconGap = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;
constexpr int kBottomMargin = 12;
// Room the caption needs beside its text: the control-menu box and a little air.
constexpr int kCaptionRoom = 48;

// Lines wrap at five eighths of the screen's width, as the system's own boxes do.
int MaxTextWidth()
{
    return std::max(160, win::GetSystemMetrics(win::SM_CXSCREEN) * 5 / 8 - 2 * kMargin - kMessageIconSize);
}

// Text from Windows-era files may be in a single-byte code page; such bytes are shown as Latin-1
// rather than as replacement characters.
std::string ToUtf8(const std::string& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    if (utf8.hasError())
        return QString::fromLatin1(text.data(), qsizetype(text.size())).toStdString();
    return decoded.toStdString();
}

} // namespace

void TMessageForm::Show(host::BoxKind kind, const std::string& caption, const std::string& text)
{
    win::ShowMessageBox(kind, caption, text, [&] {
        TMessageForm box(kind, ToUtf8(caption), ToUtf8(text));
        box.Execute(QApplication::activeWindow());
    });
}

TMessageForm::TMessageForm(host::BoxKind kind, const std::string& caption, const std::string& text,
                           TMsgButtons buttons)
    : TForm("TMessageForm", TBorderStyle::bsDialog, kBiSystemMenu),
      m_icon(new QLabel(ClientArea())),
      m_text(new QLabel(ClientArea()))
{
    struct Answer {
        const char* caption;
        int result;
    };
    // The lone OK carries no mnemonic: Enter and Escape answer it.
    static constexpr Answer kOk[] = {{"OK", mrOk}};
    static constexpr Answer kYesNoCancel[] = {{"&Yes", mrYes}, {"&No", mrNo}, {"Cancel", mrCancel}};
    const std::span<const Answer> answers = buttons == TMsgButtons::Ok ? std::span<const Answer>(kOk)
                                                                       : std::span<const Answer>(kYesNoCancel);
    for (const Answer& answer : answers) {
        auto* button = new QPushButton(answer.caption, ClientArea());
        connect(button, &QPushButton::clicked, this, [this, result = answer.result] { SetModalResult(result); });
        m_buttons.push_back(button);
    }
    SetCaption(caption);
    const QPixmap icon = MessageIcon(kind);
    m_icon->setPixmap(icon);
    m_icon->setAccessibleName(MessageIconName(kind));
    m_icon->setVisible(!icon.isNull());
    const int textLeft = icon.isNull() ? kMargin : kMargin + kMessageIconSize + kIconGap;
    const int iconHeight = icon.isNull() ? 0 : kMessageIconSize;

    const QString shown = QString::fromStdString(text);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setText(shown);
    const QFontMetrics metrics(m_text->font());
    QSize textSize = metrics.boundingRect(QRect(0, 0, MaxTextWidth(), 0x7FFF), Qt::TextWordWrap, shown).size();
    // One pixel of slack keeps the label from wrapping a line that measured exactly its width.
    textSize.rwidth() += 1;
    const int contentHeight = std::max(iconHeight, textSize.height());
    m_icon->setGeometry(kMargin, kMargin + (contentHeight - iconHeight) / 2, kMessageIconSize, kMessageIconSize);
    m_text->setGeometry(textLeft, kMargin + (contentHeight - textSize.height()) / 2, textSize.width(),
                        textSize.height());

    const int buttonsWidth = int(m_buttons.size()) * kButtonWidth + (int(m_buttons.size()) - 1) * kButtonGap;
    const QFontMetrics captionMetrics(SystemFont());
    const int width = std::max({textLeft + textSize.width() + kMargin, buttonsWidth + 2 * kMargin,
                                captionMetrics.horizontalAdvance(QString::fromStdString(caption)) + kCaptionRoom});
    const int buttonTop = kMargin + contentHeight + kMargin;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry((width - buttonsWidth) / 2 + int(i) * (kButtonWidth + kButtonGap), buttonTop,
                                  kButtonWidth, kButtonHeight);
    QPushButton* first = m_buttons.front();
    first->setDefault(true);
    first->setFocus();
    // Enter answers with the focused button, else the default one; Escape with the last (OK
    // alone, or Cancel).
    SetCancelButton(m_buttons.back());
    SetClientSize(width, buttonTop + kButtonHeight + kBottomMargin);
}

int TMessageForm::Execute(QWidget* owner)
{
    Place(owner);
    (void)Handle();
    // The window manager keeps a box above the window it belongs to.
    if (owner && owner->window()->windowHandle())
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    return ShowModal();
}

void TMessageForm::Place(QWidget* owner)
{
    const QRect screen(0, 0, win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN));
    const auto centredOn = [this](const QRect& area) {
        return QRect(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2, width(),
                     height());
    };
    QRect place = centredOn(screen);
    if (owner) {
        QWidget* window = owner->window();
        const QPoint corner = win::GetWindowOrigin(window);
        const QRect overOwner = centredOn(QRect(corner, window->frameGeometry().size()));
        // A box that would hang off the screen over a small window near its edge, such as the
        // bar in its corner, goes to the screen's centre instead.
        if (screen.contains(overOwner))
            place = overOwner;
    }
    Move(place.left(), place.top());
}

} // namespace vcl
