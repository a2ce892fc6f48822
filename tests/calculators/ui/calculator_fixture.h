#pragma once
// The calculator windows in the real frame, on a program folder of their own
// with the shipped print database and the calculators' report templates.
#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "platform/controls/numeric_edit.h"
#include "platform/report/report_preview.h"
#include "printing/ui/report_control.h"
#include "shell/ui/frame_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace rz::calculators::testing {

class CalculatorTest : public rz::testing::FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        // As start-up does.
        Calculations::ResetAssessment();
        for (const char *name : {"Lonrepa.rpt", "LonrepaA.rpt", "LonPrAm.rpt", "LonPrAmA.rpt", "LonRPer.rpt",
                                 "LonRPerA.rpt", "LonInRt.rpt", "LonInRtA.rpt", "LOC.rpt", "LOCA.rpt", "Inflatin.rpt", "LoanBust.rpt", "LoanComp.rpt",
                                 "DayBal.rpt", "NomEffec.rpt", "OffShore.rpt", "rrr.rpt"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name))) << name;
    }
    void TearDown() override
    {
        if (ReportControl *control = MainReportControl())
            for (auto *p : control->openPreviews()) p->close();
        EXPECT_EQ(dialogs.unanswered, 0);
        FrameTest::TearDown();
    }
    template <class W> W *open(const char *menuItem, const char *name)
    {
        frame->activateWindow();
        frame->item(menuItem)->trigger();
        QApplication::processEvents();
        auto *w = qobject_cast<W *>(windows().loadedWindow(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void type(NumericEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    QString printDb() const { return dir.filePath("CRYSPRIN.mdb"); }
    // Where to leave pictures and PDFs for a look: REDOZOZAV_CALC_OUT, else
    // the test's own folder.
    QString out(const QString &name) const
    {
        return QDir(qEnvironmentVariable("REDOZOZAV_CALC_OUT", dir.path())).filePath(name);
    }
};

} // namespace rz::calculators::testing
