#pragma once
// frmAbout: the product's title and version, the maker's contact details, a
// warning against unauthorised copying, and the choice whether it opens at
// every start (kept beside the program when the window closes).
#include "platform/ui/child_window.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace rz {

class frmAbout : public ChildWindow {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QCheckBox *Check1() const { return check1_; }
    QPushButton *Command1() const { return command1_; }
    QLabel *versionLabel() const { return version_; }

    Qt::WindowFlags mdiFrameFlags() const override;

    void Check1_Click();
    void Command1_Click();

protected:
    void onLoad() override;
    void onUnload() override;

private:
    QCheckBox *check1_ = nullptr;
    QPushButton *command1_ = nullptr;
    QLabel *version_ = nullptr;
};

} // namespace rz
