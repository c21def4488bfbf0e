#pragma once
#include <QPageLayout>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QPdfWriter;

// The copies of a document that its PDF file holds itself (a print queue makes its own):
// the drawing of each page is kept and drawn again on new pages, collated as the whole
// document again after its last page (A B A B), uncollated as each page again right
// after itself (A A B B). Each page of a copy has the layout its original had.
class PageCopies {
public:
    using PageOp = std::function<void(QPainter&)>;
    // Sets the painter up for a new page (its scale).
    using PageSetUp = std::function<void(QPainter&)>;

    // A document drawn with the painter on the writer, in that many copies (below 2 keeps
    // nothing); `name` is the printer or file, for messages.
    void begin(QPdfWriter& writer, QPainter& painter, int copies, bool collate, PageSetUp setUp, QString name);
    // Draws on the page, and keeps the drawing for the page's further copies.
    void draw(const PageOp& op);
    // Begins a new page in the layout the writer has now; uncollated, the page just ended
    // has its further copies first. Throws PrinterError when a page cannot be begun.
    void newPage();
    // After the last page: the further copies not yet printed. Throws as newPage does.
    void end();
    // The document is gone: nothing is kept.
    void clear();

private:
    struct Page {
        QPageLayout layout;
        std::vector<PageOp> ops;
    };
    void beginPage(const QPageLayout& layout);
    void drawAgain(const Page& page);

    QPdfWriter* writer_ = nullptr;
    QPainter* painter_ = nullptr;
    int copies_ = 1;
    bool collate_ = true;
    PageSetUp setUp_;
    QString name_;
    // The pages whose copies are still to come: every page when collated, else the one
    // being drawn.
    std::vector<Page> kept_;
};
