#pragma once
// The grid frame fraGrid of the loan and life-of-capital windows: a grey
// frame laid over the window with the schedule grid grdPayments and its
// "&OK" button cmdGridClose. Column widths follow the heading texts, a long
// table scrolls, a short one shrinks to its rows, and no row is ever cut.
//
// While shown it has the window's keyboard: the arrow keys move within the
// grid, Tab goes between the grid (one stop) and OK, Escape presses OK, and
// the rest of the window waits (disabled) until it is closed, so that no
// letter or Enter reaches a control it covers.
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

class QPushButton;
class QTableWidget;

namespace rz::calculators {

class AmortGrid : public QFrame {
    Q_OBJECT
public:
    explicit AmortGrid(QWidget *parent);

    QTableWidget *grdPayments = nullptr;
    QPushButton *cmdGridClose = nullptr;

    struct Layout {
        QStringList headings;       // row 0, with their blanks
        QList<double> widthFactors; // column width = heading width × factor
        bool scrollBar = false;
        // Added to the rows' heights when the table is short (no scroll bar).
        int shortExtraTwips = 0;
        // Added to the column widths: with and without the scroll bar.
        int widthExtraScroll = 330;
        int widthExtraPlain = 100;
    };
    // Fills the grid (cells already formatted, one list per row) and sizes
    // the grid and the frame; then places the frame at the top of the window,
    // centred, and shows it in front.
    void showRows(const Layout &layout, const QList<QStringList> &rows);

    static constexpr int kFrameHeight = 3735;
    static constexpr int kFrameWidth = 5295;
    static constexpr int kGridHeight = 3180;
    static constexpr int kRowHeight = 250;

    void setVisible(bool visible) override;

private:
    // The controls of the window set aside while the schedule is shown.
    QList<QPointer<QWidget>> waiting_;
};

} // namespace rz::calculators
