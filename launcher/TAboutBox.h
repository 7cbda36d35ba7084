#pragma once
// The about box: the product name and version on a maroon panel, and an OK button.
#include "platform/vcl/TForm.h"

class TAboutBox : public vcl::TForm {
    Q_OBJECT
public:
    TAboutBox();
};
