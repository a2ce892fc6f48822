// A stock Qt window to set beside the program's under a screen reader: a
// main window with a work area and one menu, whose items each open a window
// of plain Qt widgets (pages of captioned line edits, their captions their
// buddies) of a given size and number of fields.
//   stock_window <title>:<width>x<height>:<fields on page 1>,<fields on page 2>,... ...
// Each window is filled before it is shown, as Qt's own examples do.
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace {

struct Shape {
    QString title;
    QSize size;
    QList<int> pages;
};

bool readShape(const QString &text, Shape &shape)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) return false;
    const QStringList size = parts[1].split(QLatin1Char('x'));
    bool w = false, h = false;
    shape.title = parts[0];
    shape.size = size.size() == 2 ? QSize(size[0].toInt(&w), size[1].toInt(&h)) : QSize();
    for (const QString &count : parts[2].split(QLatin1Char(','))) {
        bool ok = false;
        const int n = count.toInt(&ok);
        if (!ok || n < 0 || n > 500) return false;
        shape.pages.append(n);
    }
    return w && h && !shape.title.isEmpty() && !shape.pages.isEmpty() && shape.size.width() > 0
        && shape.size.height() > 0;
}

void openWindow(QMdiArea *area, const Shape &shape)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *tabs = new QTabWidget;
    layout->addWidget(tabs);
    int field = 0;
    QLineEdit *first = nullptr;
    for (int page = 0; page < shape.pages.size(); ++page) {
        auto *widget = new QWidget;
        auto *form = new QFormLayout(widget);
        for (int i = 0; i < shape.pages[page]; ++i) {
            auto *edit = new QLineEdit(QStringLiteral("0.00"));
            auto *caption = new QLabel(QStringLiteral("Field %1").arg(++field));
            caption->setBuddy(edit);
            form->addRow(caption, edit);
            if (!first) first = edit;
        }
        tabs->addTab(widget, QStringLiteral("Page %1").arg(page + 1));
    }
    auto *ok = new QPushButton(QStringLiteral("&OK"));
    layout->addWidget(ok);
    auto *window = area->addSubWindow(content);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(shape.title);
    window->setFixedSize(shape.size);
    QObject::connect(ok, &QPushButton::clicked, window, &QWidget::close);
    window->show();
    if (first) first->setFocus();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QList<Shape> shapes;
    for (int i = 1; i < argc; ++i) {
        Shape shape;
        if (!readShape(QString::fromLocal8Bit(argv[i]), shape)) {
            std::fprintf(stderr, "usage: %s <title>:<width>x<height>:<fields on each page, by commas> ...\n",
                         argv[0]);
            return 2;
        }
        shapes.append(shape);
    }
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Stock Qt"));
    auto *area = new QMdiArea;
    frame.setCentralWidget(area);
    QMenu *menu = frame.menuBar()->addMenu(QStringLiteral("&Edit/Input"));
    for (const Shape &shape : shapes)
        menu->addAction(shape.title, &frame, [area, shape] { openWindow(area, shape); });
    frame.resize(1200, 900);
    frame.show();
    return app.exec();
}
