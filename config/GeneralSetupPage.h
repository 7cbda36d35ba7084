#pragma once
// The General Setup page (automated changing, method of change, the corner that brings the bar
// to the top) and, on the left notebook's "Page3", the banner and the clock controls.
#include "config/ConfigSave.h"

#include <QObject>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;
class RadioGroup;
struct WindowSettings;

class GeneralSetupPage : public QObject {
    Q_OBJECT
public:
    // The page's controls go on destPage, the banner and clock controls on sourcePage; the
    // settings are the program's, whose stored colour the clock rule shows.
    GeneralSetupPage(QWidget* sourcePage, QWidget* destPage, const WindowSettings& settings);

    // Creation: the clock boxes and both radio groups from the settings, then the clock rule.
    void SetClockControls(const WindowSettings& settings);
    // Showing: the check boxes and radio groups from the settings; the colour buttons stay.
    void SetFromSettings(const WindowSettings& settings);
    // Runs whenever Display changes state: colour buttons up, the clock's controls enabled
    // with Display, and the stored colour's button down (also when disabled).
    void ClockCkBxClick();
    GeneralSetupChoice Choice() const;

    QCheckBox* SndCkBx() const { return m_sndCkBx; }
    QCheckBox* BMPCkBx() const { return m_bmpCkBx; }
    QCheckBox* SSCkBx() const { return m_ssCkBx; }
    RadioGroup* SelMethodGrp() const { return m_selMethodGrp; }
    RadioGroup* BringToTopGrp() const { return m_bringToTopGrp; }
    QCheckBox* ClockCkBx() const { return m_clockCkBx; }
    QCheckBox* SSLaunchCkBx() const { return m_ssLaunchCkBx; }
    QCheckBox* WallLaunchCkBx() const { return m_wallLaunchCkBx; }
    QGroupBox* ClockColorGrp() const { return m_clockColorGrp; }
    // 0 lime, 1 red, 2 aqua, 3 yellow.
    QPushButton* ColorBtn(int index) const { return m_colorBtns[std::size_t(index)]; }

private:
    void MakeBanner(QWidget* parent);
    void ColorBtnClick(int index);

    const WindowSettings& m_settings;
    QCheckBox* m_sndCkBx;
    QCheckBox* m_bmpCkBx;
    QCheckBox* m_ssCkBx;
    RadioGroup* m_selMethodGrp;
    RadioGroup* m_bringToTopGrp;
    QGroupBox* m_clockGrp;
    QCheckBox* m_clockCkBx;
    QCheckBox* m_ssLaunchCkBx;
    QCheckBox* m_wallLaunchCkBx;
    QGroupBox* m_clockColorGrp;
    std::array<QPushButton*, 4> m_colorBtns{};
};
