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
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

namespace {

QString fileLink(const QString& path, const QString& text)
{
    return "<a href=\"" + QUrl::fromLocalFile(path).toString().toHtmlEscaped() + "\">" + text.toHtmlEscaped() + "</a>";
}

} // namespace

PdfNotice::PdfNotice(QWidget* mainWindow)
    : QFrame(mainWindow, Qt::Tool | Qt::FramelessWindowHint), mainWindow_(mainWindow)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0xFF, 0xF8, 0xDC));
    setPalette(look);
    lblFiles = new QLabel;
    lblFiles->setTextFormat(Qt::RichText);
    lblFiles->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblFiles->setWordWrap(true);
    cmdClose = new QToolButton;
    cmdClose->setText("×");
    cmdClose->setAutoRaise(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 3, 3);
    row->addWidget(lblFiles, 1);
    row->addWidget(cmdClose, 0, Qt::AlignTop);
    hide();

    connect(&writtenPdfFiles(), &WrittenPdfFiles::written, this, &PdfNotice::fileWritten);
    connect(lblFiles, &QLabel::linkActivated, this, &PdfNotice::open);
    connect(cmdClose, &QToolButton::clicked, this, &PdfNotice::closeNotice);
    qApp->installEventFilter(this);
}

bool PdfNotice::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        newPrint_ = true;
        if (watched->isWidgetType())
            pressedIn(static_cast<QWidget*>(watched)->window());
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == host_ && isVisible())
            placeOnHost();
        break;
    case QEvent::Hide:
    case QEvent::Show:
        // A window that closes hands the notice on to the window it came from; one that
        // is shown again takes it back.
        if (watched == host_ && !closed_)
            QTimer::singleShot(0, this, &PdfNotice::present);
        break;
    default:
        break;
    }
    return false;
}

void PdfNotice::pressedIn(QWidget* window)
{
    if (window == this)
        return;
    pressed_.removeAll(window);
    pressed_.removeAll(nullptr);
    pressed_ << window;
    while (pressed_.size() > 8)
        pressed_.removeFirst();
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
    closed_ = false;
    present();
}

void PdfNotice::present()
{
    if (closed_)
        return;
    QWidget* window = nullptr;
    for (auto it = pressed_.crbegin(); it != pressed_.crend() && !window; ++it)
        if (*it && (*it)->isVisible() && !(*it)->isMinimized())
            window = *it;
    if (!window)
        window = mainWindow_;
    host_ = window;
    if (!host_->isVisible()) {
        hide();
        return;
    }
    placeOnHost();
    create();
    windowHandle()->setTransientParent(host_->windowHandle());
    show();
    raise();
}

void PdfNotice::closeNotice()
{
    closed_ = true;
    hide();
}

void PdfNotice::open(const QString& link)
{
    if (!QDesktopServices::openUrl(QUrl(link)))
        MsgBox("開くことができません：" + QDir::toNativeSeparators(QUrl(link).toLocalFile()));
}

// Across the foot of the window, the text wrapped where it is longer than the window is
// wide.
void PdfNotice::placeOnHost()
{
    const QRect area = host_->geometry();
    lblFiles->setWordWrap(false);
    const int oneLine = sizeHint().width();
    lblFiles->setWordWrap(true);
    const int width = std::max(120, std::min(area.width() - 40, std::max(oneLine, 320)));
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(area.left() + 20, area.bottom() + 1 - height - 24, width, height);
}
