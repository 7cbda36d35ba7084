#pragma once
// The System Sounds page: the outline of events and their waves, with Add and Remove. The
// outline shows the dialog's sounds outline rows.
#include <QObject>

class QPushButton;
class QTreeWidget;
class QWidget;
class RecessedLabel;
class SoundOutline;

class SoundsPage : public QObject {
    Q_OBJECT
public:
    SoundsPage(QWidget* destPage, const SoundOutline& outline);

    // Shows the outline's rows again after they changed.
    void ShowOutline();
    // Without wave output: the outline silver and disabled, Add and Remove disabled, and the
    // caption in red saying why.
    void ShowSoundUnavailable(bool newerWindows);

    RecessedLabel* SysSndLbl() const { return m_sysSndLbl; }
    QTreeWidget* SysSndOln() const { return m_sysSndOln; }
    QPushButton* AddWavBtn() const { return m_addWavBtn; }
    QPushButton* RemoveWavBtn() const { return m_removeWavBtn; }

private:
    const SoundOutline& m_outline;
    RecessedLabel* m_sysSndLbl;
    QTreeWidget* m_sysSndOln;
    QPushButton* m_addWavBtn;
    QPushButton* m_removeWavBtn;
};
