#pragma once
// frmDisclaimerYesNo: the acceptance start-up demands, modally, before the
// program can be used. OK (only while the box is ticked) stores it with the
// running version's number; Cancel ends the program.
#include "platform/ui/child_window.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace rz {

class frmDisclaimerYesNo : public ChildWindow {
    Q_OBJECT
public:
    explicit frmDisclaimerYesNo(QWidget *parent = nullptr);

    bool isMdiChild() const override { return false; }
    QCheckBox *chkDisclaimerYesNo() const { return check_; }
    QPushButton *cmdOk() const { return ok_; }
    QPushButton *cmdCancel() const { return cancel_; }
    QLabel *Label1() const { return text_; }

    void chkDisclaimerYesNo_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    static const char *DisclaimerText();

protected:
    void onLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeOnFrame();
    bool placed_ = false;
    QLabel *text_ = nullptr;
    QCheckBox *check_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
};

} // namespace rz
