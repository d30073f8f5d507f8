#pragma once

#include "platform/report/report_layout.h"

#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QTabWidget;

namespace report {

class PageView;

// A laid-out report on screen: page navigation, zoom, print and export to PDF.
// Only the page shown is drawn, and only when the screen needs it.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(std::shared_ptr<const ReportDocument> document, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const ReportDocument& document() const { return *m_document; }
    int pageCount() const;
    int currentPage() const; // from 1
    void setCurrentPage(int page);

    // Asks for a printer through the print dialog and prints the pages chosen.
    void printReport();
    // Asks for a file name and writes the report there as PDF.
    void exportPdf();

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updatePageLabel();
    void zoomChosen(int index);
    void fitZoom();

    std::shared_ptr<const ReportDocument> m_document;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoom = nullptr;
};

// A window that holds report previews, the newest in front. Each preview can
// be closed on its own; closing the last one closes the window.
class PreviewHost final : public QWidget {
    Q_OBJECT
public:
    explicit PreviewHost(QWidget* parent = nullptr);

    void addPreview(ReportPreview* preview);
    int previewCount() const;
    ReportPreview* currentPreview() const;
    // The size the window asks for, worked out whenever it is asked.
    void setPreferredSize(std::function<QSize()> size) { m_preferredSize = std::move(size); }
    QSize sizeHint() const override { return m_preferredSize ? m_preferredSize() : QWidget::sizeHint(); }

private:
    QTabWidget* m_tabs = nullptr;
    std::function<QSize()> m_preferredSize;
};

} // namespace report
