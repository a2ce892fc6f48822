#pragma once
// frmAutoSummary: the summary panel. No behaviour of its own: every run of
// the computation writes its figures here (through the frame's display
// hooks); the frame places, shows and hides it.
#include "platform/ui/child_window.h"

#include <QHash>

class QFrame;
class QLabel;

namespace rz {

struct AssessmentDisplay;

class frmAutoSummary : public ChildWindow {
    Q_OBJECT
public:
    explicit frmAutoSummary(QWidget *parent = nullptr);

    // Label1(index), Label2(index) ... as the computation addresses them.
    QLabel *Label1(int index) const { return label1_.value(index); }
    QLabel *Label2(int index) const { return label2_.value(index); }
    QLabel *Label3(int index) const { return label3_.value(index); }
    QLabel *Label4(int index) const { return label4_.value(index); }
    QFrame *Frame(int number) const { return frames_[number - 1]; }

    void showResult(const AssessmentDisplay &display);
    void showCapitalGainLayout(bool showMarginalRate);

    // Outer height as designed, and with the bottom frame cut off.
    static constexpr int kOuterHeightTwips = 3590;
    static constexpr int kCutTwips = 530;

    Qt::WindowFlags mdiFrameFlags() const override;

protected:
    void onLoad() override;

private:
    void setOuterHeightTwips(int twips);

    QFrame *frames_[3] = {};
    QHash<int, QLabel *> label1_, label2_, label3_, label4_;
};

} // namespace rz
