/*
 * Puts a laid-out report on screen and passes the same document on to the printer or a PDF file.
 * Toolbar actions end in setCurrentPage, printReport, exportPdf or the close signal, while the
 * zoom box and resizes of the scroll area both end in fitZoom. The page widget holds the state
 * these share, a page index from 0 and a scale, and hands the drawing to paintPage. Page numbers
 * run from 1 outside that widget and from 0 inside it. The host keeps previews in tabs and sends
 * each way of closing one through the tab widget's close request.
 */
#include "platform/report/report_preview.h"

#include "platform/report/printer.h"
#include "platform/report/report_error.h"
#include "platform/report/report_render.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/standard_icon.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPainter>
#include <QPrinter>
#include <QEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Items are placed from the paper's corner, so the printer's origin has to lie there too and not
// at the corner of a printable area.
void usePageLayout(QPrinter& printer, const ReportDocument& document)
{
    // Changed on a copy, so the shared document keeps its own margins.
    QPageLayout layout = document.pageLayout;
    layout.setMargins(QMarginsF());
    printer.setFullPage(true);
    printer.setPageLayout(layout);
}

} // namespace

// One page of the document on white paper at the chosen scale, drawn when
// the screen asks for it.
class PageView final : public QWidget {
public:
    PageView(const ReportDocument& document, QWidget* parent) : QWidget(parent), m_document(document) {}

    int page() const { return m_page; }
    // Takes an index from 0 and does not check it; setCurrentPage clamps before calling. An index
    // without a page leaves the paper white, because paintPage then draws nothing.
    void setPage(int page)
    {
        m_page = page;
        update();
    }
    // The page's size in points.
    QSizeF paper() const { return m_document.pageLayout.fullRectPoints().size(); }
    // Pixels of the screen per point of the page.
    double scale() const { return m_scale; }
    void setScale(double scale)
    {
        // The floor keeps the page visible when the scroll area is smaller than the margin fitZoom
        // takes off and the scale asked for is zero or negative. A page of 600 x 800 points then
        // still measures 30 x 40 pixels.
        m_scale = std::max(0.05, scale);
        resize((paper() * m_scale).toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Filled before scaling, since rect() is in pixels: at a scale of 0.5 a later fill would
        // cover only a quarter of the widget.
        painter.fillRect(rect(), Qt::white);
        painter.scale(m_scale, m_scale);
        paintPage(painter, m_document, m_page);
    }

private:
    // Refers to the document the preview holds through its shared pointer, so the view must not
    // paint after that pointer is released.
    const ReportDocument& m_document;
    int m_page = 0;
    double m_scale = 1;
};

// The view, scroll area and zoom box must all exist before the first fitZoom, and the page label
// before updatePageLabel.
ReportPreview::ReportPreview(std::shared_ptr<const ReportDocument> document, QWidget* parent)
    : QWidget(parent), m_document(std::move(document))
{
    setWindowTitle(m_document->title);

    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(16, 16));
    QStyle* look = style();
    bar->addAction(ui::standardIcon(look, QStyle::SP_MediaSkipBackward), tr("First page"), this, [this] { setCurrentPage(1); });
    bar->addAction(ui::standardIcon(look, QStyle::SP_MediaSeekBackward), tr("Previous page"), this,
                   [this] { setCurrentPage(currentPage() - 1); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    bar->addAction(ui::standardIcon(look, QStyle::SP_MediaSeekForward), tr("Next page"), this,
                   [this] { setCurrentPage(currentPage() + 1); });
    bar->addAction(ui::standardIcon(look, QStyle::SP_MediaSkipForward), tr("Last page"), this,
                   [this] { setCurrentPage(pageCount()); });
    bar->addSeparator();
    m_zoom = new QComboBox(bar);
    m_zoom->addItems({tr("Whole page"), tr("Page width"), QStringLiteral("50%"), QStringLiteral("75%"),
                      QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    bar->addWidget(m_zoom);
    bar->addSeparator();
    const QList<QAction*> commands = {
        bar->addAction(ui::standardIcon(look, QStyle::SP_FileIcon), tr("Print..."), this, [this] { printReport(); }),
        bar->addAction(ui::standardIcon(look, QStyle::SP_DialogSaveButton), tr("Export to PDF..."), this, [this] { exportPdf(); }),
        bar->addAction(ui::standardIcon(look, QStyle::SP_DialogCloseButton), tr("Close"), this, [this] { emit closeRequested(); })};
    // Only these three commands show their text beside the icon; the navigation buttons are left
    // as the toolbar made them.
    for (QAction* command : commands)
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(command)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_view = new PageView(*m_document, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the view but does not resize it, so the size set by
    // setScale decides when scroll bars appear.
    m_scroll->setWidget(m_view);
    // The page follows the scroll area's size, which a preview added to a
    // shown window gets only after its own resize.
    m_scroll->installEventFilter(this);
    // The activated signal comes only from a choice by the user, so setting the index below does
    // not fire it and fitZoom has to be called directly.
    connect(m_zoom, &QComboBox::activated, this, &ReportPreview::zoomChosen);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);

    m_zoom->setCurrentIndex(1);
    fitZoom();
    updatePageLabel();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return int(m_document->pages.size());
}

int ReportPreview::currentPage() const
{
    return m_view->page() + 1;
}

// Callers may ask for a page outside the report: Next on page 5 of 5 asks for 6, which is clamped
// to 5 and stored as index 4. The inner max keeps the upper bound at 1 for a report without pages,
// as clamp needs bounds in order.
void ReportPreview::setCurrentPage(int page)
{
    m_view->setPage(std::clamp(page, 1, std::max(1, pageCount())) - 1);
    // Goes back to the top left corner, so a new page is not opened at the scroll position of the
    // last one.
    m_scroll->ensureVisible(0, 0);
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    m_pageLabel->setText(tr("Page %1 of %2").arg(currentPage()).arg(pageCount()));
}

// Only watches the resize and passes the event on, so the scroll area still handles it itself.
bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize)
        fitZoom();
    return QWidget::eventFilter(watched, event);
}

void ReportPreview::zoomChosen(int)
{
    fitZoom();
}

// Turns the zoom choice into pixels per point. The first two entries are recognised by their index
// and must stay in front; the others are read from their text.
void ReportPreview::fitZoom()
{
    const QSizeF paper = m_view->paper();
    // An empty paper size would make the divisions below divide by zero.
    if (paper.isEmpty())
        return;
    // Room for the page inside the scroll area's frame, less a margin around
    // it: the scroll bars a page brings or takes away change nothing.
    const QSizeF room = QSizeF(m_scroll->contentsRect().size()) - QSizeF(12, 12);
    const int index = m_zoom->currentIndex();
    if (index == 0) {
        // The smaller ratio lets both sides fit: room of 900 x 600 for paper of 600 x 800 gives
        // 1.5 and 0.75, so 0.75 is used.
        m_view->setScale(std::min(room.width() / paper.width(), room.height() / paper.height()));
    } else if (index == 1) {
        // The page's width, less the vertical scroll bar a long page brings.
        const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        m_view->setScale((room.width() - bar) / paper.width());
    } else {
        // 100% is the page at the screen's resolution.
        const double percent = m_zoom->itemText(index).chopped(1).toDouble();
        // A point is 1/72 inch, so "150%" on a 96 dpi screen gives 1.5 * 96 / 72 = 2 pixels per
        // point.
        m_view->setScale(percent / 100.0 * logicalDpiX() / 72.0);
    }
}

void ReportPreview::printReport()
{
    QPrinter& printer = sharedPrinter();
    usePageLayout(printer, *m_document);
    printer.setDocName(m_document->title);
    QPrintDialog dialog(&printer, this);
    // The maximum is held at 1 or more, so the range stays valid for a report without pages.
    dialog.setMinMax(1, std::max(1, pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (ui::runModal(&dialog) != QDialog::Accepted)
        return;
    // The dialog counts pages from 1 and paintDocument from 0: pages 2 to 4 become 1 to 3. Without
    // a range, -1 stands for the last page.
    const bool range = printer.printRange() == QPrinter::PageRange;
    const int from = range ? printer.fromPage() - 1 : 0;
    const int to = range ? printer.toPage() - 1 : -1;
    if (!paintDocument(printer, *m_document, from, to))
        ui::MsgBox(tr("The report could not be sent to the printer."), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   m_document->title.toUpper());
}

void ReportPreview::exportPdf()
{
    QFileDialog dialog(this, tr("Export to PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("PDF files (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(m_document->title + QStringLiteral(".pdf"));
    if (ui::runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The error is caught here and shown, so it does not leave a slot and pass through Qt's event
    // loop.
    try {
        writePdf(*m_document, dialog.selectedFiles().constFirst());
    } catch (const ReportError& error) {
        ui::MsgBox(error.description(), ui::MsgButtons::Ok, ui::MsgIcon::Critical, m_document->title.toUpper());
    }
}

PreviewHost::PreviewHost(QWidget* parent) : QWidget(parent)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    m_tabs->setTabsClosable(true);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
        // Fetched before removeTab, which takes the page out without deleting it and shifts the
        // later indexes.
        QWidget* preview = m_tabs->widget(index);
        m_tabs->removeTab(index);
        // Deleted later because the request can come from the preview's own Close action, whose
        // signal is still being delivered.
        preview->deleteLater();
        // An empty host would stay behind as a blank frame over the other windows.
        if (m_tabs->count() == 0) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
                frame->close();
            else
                close();
        }
    });
    // The window is captioned with the report it shows.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 once the last tab is gone; widget() then returns null and the caption
        // stays.
        if (QWidget* preview = m_tabs->widget(index))
            setWindowTitle(preview->windowTitle());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

void PreviewHost::addPreview(ReportPreview* preview)
{
    const int index = m_tabs->addTab(preview, preview->windowTitle());
    m_tabs->setCurrentIndex(index);
    setWindowTitle(preview->windowTitle());
    connect(preview, &ReportPreview::closeRequested, this, [this, preview] {
        // Looked up at closing time, since closing an earlier tab shifts the rest. The result is
        // -1 if the preview has already left the tabs and waits for deletion.
        const int at = m_tabs->indexOf(preview);
        if (at >= 0)
            emit m_tabs->tabCloseRequested(at);
    });
}

int PreviewHost::previewCount() const
{
    return m_tabs->count();
}

ReportPreview* PreviewHost::currentPreview() const
{
    // Null when no tab is open.
    return qobject_cast<ReportPreview*>(m_tabs->currentWidget());
}

} // namespace report

#include "moc_report_preview.cpp"
