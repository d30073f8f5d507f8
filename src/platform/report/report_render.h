#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace report {

struct ReportDocument;

// Paints one page; the painter's units are points from the paper's corner.
void paintPage(QPainter& painter, const ReportDocument& document, int pageIndex);

// Paints every page on a printer or PDF writer whose page layout is already the
// report's, without margins of its own. Returns false when painting could not start.
bool paintDocument(QPagedPaintDevice& device, const ReportDocument& document, int fromPage = 0, int toPage = -1);

// Throws ReportError when the file cannot be written.
void writePdf(const ReportDocument& document, const QString& path);

// The pages as text: each line holds the texts that share a row, left to
// right, separated by " | "; pages begin with "--- Page N ---".
QString documentText(const ReportDocument& document);

QImage pageImage(const ReportDocument& document, int pageIndex, double dotsPerInch);

} // namespace report
