#pragma once
// The Assessment window (frmSSumm): the full computation of the open
// assessment on two pages, recomputed at every activation, and the print
// frame from which the summary is printed with the schedules ticked there.
#include "platform/ui/child_window.h"
#include "printing/assessment_summary.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstdint>

namespace rz {

class NumericEdit;

class frmSSumm : public ChildWindow {
    Q_OBJECT
public:
    explicit frmSSumm(QWidget *parent = nullptr);

    static constexpr const char *kName = "frmSSumm";
    Qt::WindowFlags mdiFrameFlags() const override;

    // The window's public print: the summary of the last activation, then
    // the schedules chosen in the print frame.
    void SSumPrint();

    int CurrentPage() const { return currentPage_; }
    std::int16_t IncludeItemised() const { return includeItemised_; }

    NumericEdit *sidbEdit1(int i) const { return sidbEdit1_[i]; }
    NumericEdit *sidbEdit2(int i) const { return sidbEdit2_[i]; }
    NumericEdit *sidbEdit3(int i) const { return sidbEdit3_[i]; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void buildPage1();
    void buildPage2();
    void buildBottomBar();
    void buildPrintFrame();
    void layOutFigureColumns();
    NumericEdit *field(QWidget *parent, const QString &name, int leftTwips, int topTwips, int widthTwips,
                       bool twoDecimals = false);
    QLabel *caption(QWidget *parent, const QString &text, int topTwips, int leftTwips = 120, int widthTwips = 4020);

    void Form_Activate();
    void PageFlip();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdPD_Click();
    void cmdVR_Click();
    void PrintAssessment();
    void Check3_Click();
    void Check5_Click();
    void Check7_Click();
    void Check8_Click();

    int currentPage_ = 1;
    std::int16_t includeItemised_ = 0;
    AssessmentSummary summary_;

    QFrame *Frame1_ = nullptr;
    QFrame *Frame2_ = nullptr;
    QFrame *Frame5_ = nullptr;
    std::array<NumericEdit *, 19> sidbEdit1_{};
    std::array<NumericEdit *, 3> sidbEdit2_{};
    std::array<NumericEdit *, 9> sidbEdit3_{};
    QLabel *Label1_71_ = nullptr;
    QLabel *Label10_ = nullptr;
    QPushButton *CSCmdBtn1_ = nullptr;
    QPushButton *CSCmdBtn2_ = nullptr;
    QPushButton *cmdPrint_ = nullptr;
    QCheckBox *Check3_ = nullptr;
    QCheckBox *Check5_ = nullptr;
    QCheckBox *Check7_ = nullptr;
    QCheckBox *Check8_ = nullptr;
    QCheckBox *Check10_ = nullptr;
    QPushButton *cmdPD_ = nullptr;
    QPushButton *cmdVR_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

} // namespace rz
