#include "mainwin/PdfNotice.h"

#include "platform/printer/Printers.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegion>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

constexpr QChar kBreakHere(0x200B);

// A folder path that breaks only after a "/" (a "\\" on Windows), never inside a name.
QString breakingAtSeparators(const QString& path)
{
    const QChar separator = QDir::separator();
    QStringList names = path.split(separator);
    for (QString& name : names)
        name = unbroken(name);
    return names.join(QString(separator) + kBreakHere);
}

QString fileLink(const QString& path, const QString& text)
{
    return "<a href=\"" + QUrl::fromLocalFile(path).toString().toHtmlEscaped() + "\">" + text.toHtmlEscaped() + "</a>";
}

QRect globalRect(const QWidget* w)
{
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

// Whether the grid shows text in any of its cells: then it is read whole, its rules and
// frame with its rows.
bool showsText(const QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return false;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            if (!model->index(r, c).data().toString().trimmed().isEmpty())
                return true;
    return false;
}

// Whether a notice at `place` would hide what the user reads of the window it stands on: a
// text of a label, a grid that shows text.
bool hidesText(const QRect& place, const QWidget* host)
{
    for (const QLabel* l : host->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->window() != host || l->text().trimmed().isEmpty())
            continue;
        const QRect box = l->contentsRect();
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect text = l->fontMetrics().boundingRect(box, flags, l->text()).intersected(box);
        if (text.translated(l->mapToGlobal(QPoint(0, 0))).intersects(place))
            return true;
    }
    for (const QTableView* grid : host->findChildren<QTableView*>())
        if (grid->isVisible() && grid->window() == host && globalRect(grid).intersects(place) && showsText(grid))
            return true;
    return false;
}

// The buttons a notice at `place` would cover: those of the window it stands on, and those of
// the other windows shown where that window does not hide them.
bool coversAButton(const QRect& place, const QWidget* host, const QWidget* notice)
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window == notice || !window->isVisible() || window->isMinimized())
            continue;
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->window() != window)
                continue;
            QRegion shown(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
            if (window != host)
                shown -= host->frameGeometry();
            if (shown.intersects(place))
                return true;
        }
    }
    return false;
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
        jobWindow_ = nullptr;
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

void PdfNotice::printFor(QWidget* window)
{
    jobWindow_ = window;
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
        names << fileLink(file, unbroken(QFileInfo(file).fileName()));
    const QString folder = QFileInfo(files_.back()).absolutePath();
    lblFiles->setText(breakingAtPhrases("PDFファイルに書き出しました：") + names.join("、")
                      + breakingAtPhrases("　（フォルダ ")
                      + fileLink(folder, breakingAtSeparators(QDir::toNativeSeparators(folder))) + "）");
    closed_ = false;
    present();
}

void PdfNotice::present()
{
    if (closed_)
        return;
    QWidget* window = jobWindow_;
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

// Across the foot of the window (or at its very bottom), the text wrapped where it is
// longer than the window is wide; where buttons or text the user reads (a label, a grid
// that shows rows) lie there, just under the window, or just over it where the screen ends below;
// failing both, in the lowest band of the window that holds neither.
void PdfNotice::placeOnHost()
{
    const QRect area = host_->geometry();
    const QRect frame = host_->frameGeometry();
    lblFiles->setWordWrap(false);
    const int oneLine = sizeHint().width();
    lblFiles->setWordWrap(true);
    const int width = std::max(120, std::min(area.width() - 40, std::max(oneLine, 320)));
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    const int left = area.left() + 20;
    const QRect foot(left, area.bottom() + 1 - height - 24, width, height);
    const QRect lowestFoot = foot.translated(0, 22);   // below a text that ends just above the foot
    QList<QRect> places{foot, lowestFoot, QRect(left, frame.bottom() + 1, width, height),
                        QRect(left, frame.top() - height, width, height)};
    QList<int> tops;   // of the window's buttons, from the foot up
    for (const QAbstractButton* b : host_->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->window() == host_)
            tops << b->mapToGlobal(QPoint(0, 0)).y();
    std::sort(tops.begin(), tops.end(), std::greater<>());
    for (const int top : tops)
        if (top - 1 - height >= area.top())
            places << QRect(left, std::min(top - 1 - height, foot.top()), width, height);
    const QScreen* screen = host_->screen();
    const QRect screenArea = screen ? screen->availableGeometry() : QRect();
    for (const QRect& place : places) {
        if ((screenArea.isNull() || screenArea.contains(place)) && !coversAButton(place, host_, this)
            && !hidesText(place, host_)) {
            setGeometry(place);
            return;
        }
    }
    setGeometry(foot);
}
