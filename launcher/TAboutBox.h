#pragma once
// The about box: the product name and version on a maroon panel, and an OK button.
#include "platform/vcl/TForm.h"

class TAboutBox : public vcl::TForm {
    Q_OBJECT
public:
    TAboutBox();

protected:
    // The panel and the button, made at the first showing: a text set at start-up would wake the
    // accessibility bridge before the bar is on the screen.
    void CreateControls() override;
};
