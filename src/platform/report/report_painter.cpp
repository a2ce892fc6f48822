#include "platform/report/report_painter.h"

#include "platform/common/file_steps.h"
#include "platform/common/work_file_mark.h"
#include "platform/common/work_file_register.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/statvfs.h>
#include <unistd.h>

namespace rz::report {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72;

QPageLayout layoutFor(const PageModel &model)
{
    const bool landscape = model.paperMm.width() > model.paperMm.height();
    const QSizeF portrait = landscape ? model.paperMm.transposed() : model.paperMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

int alignFlags(Align a)
{
    switch (a) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// Draws every page through the painter, `copies` times over.
QString drawAll(QPainter &painter, QPagedPaintDevice &device, const PageModel &model, int copies)
{
    const double pxPerMm = device.logicalDpiX() / kMmPerInch;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int p = 0; p < model.pages.size(); ++p) {
            if (!first && !device.newPage()) return "The printer stopped taking pages.";
            first = false;
            PaintPage(painter, model, p, pxPerMm);
        }
    }
    return {};
}

// Why the file's writes failed, in the user's words; `error` is the errno
// of a failed call the file did not see (its sync), else 0.
QString writeCause(const QFile &file, int error = 0)
{
    const QString text = file.errorString();
    for (const int full : {ENOSPC, EDQUOT})
        if (error == full || (file.error() != QFileDevice::NoError &&
                              text == QString::fromLocal8Bit(std::strerror(full))))
            return "the disk is full";
    if (error != 0) return QString::fromLocal8Bit(std::strerror(error));
    // The writer's failures do not always carry their cause: a disk left
    // without room tells it.
    struct statvfs disk {};
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 && disk.f_bavail == 0) return "the disk is full";
    if (file.error() != QFileDevice::NoError && !text.isEmpty() && text != QFile().errorString()) return text;
    return "the disk could not be written";
}

QString writeFailed(const QString &name, const QString &why)
{
    return QString("The file \"%1\" could not be written: %2. No part of it was left on the disk.").arg(name, why);
}

// The file as a reader will find it: there, not empty, a PDF header at its
// start and the end-of-file mark at its end.
bool wholePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) return false;
    if (!file.read(5).startsWith("%PDF-")) return false;
    if (!file.seek(file.size() - 16)) return false;
    return file.read(16).trimmed().endsWith("%%EOF");
}

} // namespace

void PaintPage(QPainter &painter, const PageModel &model, int page, double pxPerMm)
{
    if (page < 0 || page >= model.pages.size()) return;
    const Page &pg = model.pages[page];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Fonts are sized in points on the device: scale them with the device's
    // own resolution rather than the painter transform.
    const double dpi = pxPerMm * kMmPerInch;
    const double pointScale = dpi / painter.device()->logicalDpiY();
    for (const RuleRun &rule : pg.rules) {
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, rule.weight / kPointsPerInch * dpi));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(rule.line.x1() * pxPerMm, rule.line.y1() * pxPerMm),
                         QPointF(rule.line.x2() * pxPerMm, rule.line.y2() * pxPerMm));
    }
    painter.setPen(Qt::black);
    QFont font(model.fontFamily);
    for (const TextRun &run : pg.texts) {
        if (run.text.isEmpty()) continue;
        font.setPointSizeF(run.size * pointScale);
        font.setBold(run.bold);
        font.setItalic(run.italic);
        painter.setFont(font);
        const QRectF box(run.rect.x() * pxPerMm, run.rect.y() * pxPerMm, run.rect.width() * pxPerMm,
                         run.rect.height() * pxPerMm);
        painter.drawText(box, alignFlags(run.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, run.text);
    }
    painter.restore();
}

QImage RenderPage(const PageModel &model, int page, double pxPerMm)
{
    const QSize size(int(std::ceil(model.paperMm.width() * pxPerMm)), int(std::ceil(model.paperMm.height() * pxPerMm)));
    QImage image(size, QImage::Format_RGB32);
    const int dpm = int(std::lround(pxPerMm * 1000));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, model, page, pxPerMm);
    return image;
}

QString WritePdf(const PageModel &model, const QString &chosen)
{
    const QString name = QFileInfo(chosen).fileName();
    // A link is written through: the file it points to gets the PDF and the
    // link stays.
    const QFileInfo asked(chosen);
    const QString path = !asked.isSymLink() ? chosen
                         : asked.exists()   ? asked.canonicalFilePath()
                                            : asked.symLinkTarget();
    const QFileInfo target(path);
    // Only a file is replaced: the PDF is put in place by a rename.
    if (target.exists() && !target.isFile())
        return QString("\"%1\" is not a file. Choose another name.").arg(name);
    // A file the user may not change is never replaced.
    if (ReadOnlyForTheUser(path))
        return QString("The file \"%1\" is read-only for you, so it has not been replaced. Choose another name.")
            .arg(name);
    // Noted until done: an export cut short leaves its work file for the
    // next start to clear.
    NoteWorkFilesFor(path);
    struct Done {
        QString path;
        ~Done() { ForgetWorkFilesFor(path); }
    } done{path};
    // The PDF goes to a file of its own beside the target and takes the
    // target's name only once written and checked whole: a full disk or a
    // failed write never leaves an empty or cut file under the name the user
    // chose, nor takes the older file away. The painter does not report the
    // writer's failed writes; the file does.
    QTemporaryFile file(MarkedWorkFileTemplate(target.absoluteFilePath()));
    if (!file.open())
        return QString("The file \"%1\" could not be written (%2). Choose a folder you may write to.")
            .arg(name, file.errorString());
    QString error;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(layoutFor(model));
        writer.setTitle(model.title);
        writer.setCreator("Redozozav 2020");
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = QString("The file \"%1\" could not be written. Choose a folder you may write to.").arg(name);
        } else {
            // A page the writer could not add is the file's failure, not a
            // printer's.
            const bool drawn = drawAll(painter, writer, model, 1).isEmpty();
            if (!painter.end() || !drawn) error = writeFailed(name, writeCause(file));
        }
    }
    if (error.isEmpty() && (!file.flush() || file.error() != QFileDevice::NoError))
        error = writeFailed(name, writeCause(file));
    if (error.isEmpty() && ::fsync(file.handle()) != 0) error = writeFailed(name, writeCause(file, errno));
    if (error.isEmpty() && !wholePdf(file.fileName())) error = writeFailed(name, "the file written is not a whole PDF");
    if (!error.isEmpty()) return error; // the work file goes; the older file stays
    file.setPermissions(target.exists() ? target.permissions()
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return writeFailed(name, QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return {};
}

QString PrintPages(const PageModel &model, QPrinter &printer, int copies)
{
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(model));
    printer.setDocName(model.title);
    copies = std::max(1, copies);
    printer.setCopyCount(copies);
    const int ownCopies = printer.supportsMultipleCopies() ? 1 : copies;
    QPainter painter;
    if (!painter.begin(&printer))
        return QString("The printer \"%1\" could not be used. Check that it is switched on and set up.")
            .arg(printer.printerName());
    const QString error = drawAll(painter, printer, model, ownCopies);
    if (!painter.end() && error.isEmpty()) return "The printer did not accept the printout.";
    return error;
}

} // namespace rz::report
