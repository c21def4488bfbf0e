#include "mainwin/PdfNotice.h"

#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

namespace {

QString fileLink(const QString& path, const QString& text)
{
    return "<a href=\"" + QUrl::fromLocalFile(path).toString().toHtmlEscaped() + "\">" + text.toHtmlEscaped() + "</a>";
}

} // namespace

PdfNotice::PdfNotice(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0xFF, 0xF8, 0xDC));
    setPalette(look);
    lblFiles = new QLabel;
    lblFiles->setTextFormat(Qt::RichText);
    lblFiles->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    cmdClose = new QToolButton;
    cmdClose->setText("×");
    cmdClose->setAutoRaise(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 3, 3);
    row->addWidget(lblFiles, 1);
    row->addWidget(cmdClose);
    hide();

    connect(&writtenPdfFiles(), &WrittenPdfFiles::written, this, &PdfNotice::fileWritten);
    connect(lblFiles, &QLabel::linkActivated, this, &PdfNotice::open);
    connect(cmdClose, &QToolButton::clicked, this, &QWidget::hide);
    qApp->installEventFilter(this);
    parent->installEventFilter(this);
}

bool PdfNotice::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        newPrint_ = true;
        break;
    case QEvent::Resize:
        if (watched == parent())
            placeAtFoot();
        break;
    default:
        break;
    }
    return false;
}

void PdfNotice::fileWritten(const QString& path)
{
    if (newPrint_)
        files_.clear();
    newPrint_ = false;
    files_.removeAll(path);
    files_ << path;
    QStringList names;
    for (const QString& file : files_)
        names << fileLink(file, QFileInfo(file).fileName());
    const QString folder = QFileInfo(files_.back()).absolutePath();
    lblFiles->setText("PDFファイルに書き出しました：" + names.join("、") + "　（フォルダ "
                      + fileLink(folder, QDir::toNativeSeparators(folder)) + "）");
    placeAtFoot();
    show();
    raise();
}

void PdfNotice::open(const QString& link)
{
    if (!QDesktopServices::openUrl(QUrl(link)))
        MsgBox("開くことができません：" + QDir::toNativeSeparators(QUrl(link).toLocalFile()));
}

void PdfNotice::placeAtFoot()
{
    const QWidget* area = parentWidget();
    const int width = std::min(area->width() - 40, std::max(sizeHint().width(), 320));
    resize(width, sizeHint().height());
    move(20, area->height() - height() - 24);
}
