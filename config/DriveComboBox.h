#pragma once
// The drive box of the file pane: the DOS drives, each as "c: [folder]" with the name of the
// host folder it stands for. Choosing one announces its letter.
#include <QComboBox>

class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent);

    // Upper case; 0 when no drive is shown.
    char Drive() const;
    // Shows the drive without announcing it.
    void SetDrive(char letter);

signals:
    void DriveChosen(char letter);
};
