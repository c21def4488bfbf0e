/*
 * Draws a document once and replays each page's kept drawing operations to put further copies in
 * the same PDF. `begin` records the writer, painter and copy count; `draw` runs an operation and
 * appends it to the last kept page; `newPage`, when uncollated, replays the finished page before
 * starting the next; `end` replays whatever pages are still kept.
 */
#include "platform/printer/PageCopies.h"

#include "platform/printer/PrinterError.h"

#include <QPainter>
#include <QPdfWriter>

#include <utility>

void PageCopies::begin(QPdfWriter& writer, QPainter& painter, int copies, bool collate, PageSetUp setUp,
                       QString name)
{
    writer_ = &writer;
    painter_ = &painter;
    copies_ = std::max(1, copies);
    collate_ = collate;
    setUp_ = std::move(setUp);
    name_ = std::move(name);
    kept_.clear();
    // `begin` starts no page itself, so the first page's layout is recorded here.
    if (copies_ > 1)
        kept_.push_back(Page{writer.pageLayout(), {}});
}

void PageCopies::draw(const PageOp& op)
{
    op(*painter_);
    if (!kept_.empty())
        kept_.back().ops.push_back(op);
}

void PageCopies::beginPage(const QPageLayout& layout)
{
    if (!(writer_->pageLayout() == layout))
        writer_->setPageLayout(layout);
    if (!writer_->newPage())
        throw PrinterError(name_, QStringLiteral("新しいページを始められません"));
    if (setUp_)
        setUp_(*painter_);
}

void PageCopies::drawAgain(const Page& page)
{
    beginPage(page.layout);
    for (const PageOp& op : page.ops)
        op(*painter_);
}

void PageCopies::newPage()
{
    // Read before replaying, because `drawAgain` may switch the writer back to the older page's
    // layout.
    const QPageLayout layout = writer_->pageLayout();
    if (!collate_ && !kept_.empty()) {
        for (int copy = 2; copy <= copies_; ++copy)
            drawAgain(kept_.back());
        kept_.clear();
    }
    beginPage(layout);
    if (copies_ > 1)
        kept_.push_back(Page{layout, {}});
}

void PageCopies::end()
{
    if (kept_.empty())
        return;
    // Example: three collated copies of pages A and B print A B, then A B A B.
    for (int copy = 2; copy <= copies_; ++copy)
        for (const Page& page : kept_)
            drawAgain(page);   // collated: every page; else the last one, the only one kept
    kept_.clear();
}

void PageCopies::clear()
{
    kept_.clear();
    writer_ = nullptr;
    painter_ = nullptr;
    copies_ = 1;
    setUp_ = {};
}
