#pragma once
// The tick and cross marks beside itemisable fields: a green tick (the figure
// is itemised) or a red cross (it is not), drawn by the program itself so it
// needs no picture files.
#include <QLabel>
#include <QPixmap>

namespace rz {

enum class Mark { None, Tick, Cross };

QPixmap MarkPixmap(Mark mark, int size = 16);

class MarkLabel : public QLabel {
    Q_OBJECT
public:
    explicit MarkLabel(QWidget *parent = nullptr, int size = 16);

    Mark mark() const { return mark_; }
    void setMark(Mark mark);

private:
    Mark mark_ = Mark::None;
    int size_;
};

} // namespace rz
