#pragma once
// The intermediary setup window: initials, surname and code of the
// intermediary, stored in the main database's one-row table on OK.
// Opening it loads the stored row first, so OK never overwrites stored
// details with empty boxes.
#include "platform/ui/child_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rz {

class frmVHIntermediarySetup : public ChildWindow {
    Q_OBJECT
public:
    static constexpr const char *kName = "frmVHIntermediarySetup";
    explicit frmVHIntermediarySetup(QWidget *parent = nullptr);

    Qt::WindowFlags mdiFrameFlags() const override;

    QLineEdit *Text1 = nullptr; // initials
    QLineEdit *Text2 = nullptr; // surname
    QLineEdit *Text3 = nullptr; // code
    QPushButton *cmdOk = nullptr;

    void cmdOk_Click();

protected:
    void onLoad() override;
};

} // namespace rz
