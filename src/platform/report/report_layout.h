#pragma once

#include "platform/report/report_text.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>

namespace report {

struct ReportDefinition;
struct ReportData;

// One thing drawn on a page, in points from the paper's top left corner.
struct PageItem {
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    QFont font;
    int flags = 0;
    QImage image;
    double lineWidth = 0.5;
    bool hasPageNumbers = false; // text still holds {PageNumber}/{PageCount}
};

struct ReportPage {
    QVector<PageItem> items;
    // Where the page's body runs (between its heading and its footer) and how
    // far its content reached; a page the report asks for (a group on a page
    // of its own) is marked, a page begun because the last one was full is not.
    double bodyTop = 0;
    double bodyBottom = 0;
    double usedTo = 0;
    bool askedFor = false;
};

// A report laid out page by page, ready to paint, print or read as text.
struct ReportDocument {
    QString title;
    QPageLayout pageLayout;
    QVector<ReportPage> pages;
    // Texts that did not fit the place the layout gives them and were cut
    // with "…", as they were to be printed.
    QStringList cutTexts;
    // Values of table cells with a word wider than their column, which
    // wrapping had to break inside the word.
    QStringList brokenWords;
};

// What the page heading shows of the school.
struct Letterhead {
    QString name;
    QString address;
    QImage emblem;
    QString academicYear; // the year the program works in, which lists name in their heading
};

struct LayoutContext {
    TextValues values;          // formulas, parameters, school values, print date
    Letterhead letterhead;
    QString pictureFolder;      // picture files of record layouts are found here
};

ReportDocument layoutReport(const ReportDefinition& definition, const ReportData& data, const LayoutContext& context);

// A picture scaled to fit the rectangle, its proportions kept, centred in it.
PageItem pictureItem(const QRectF& rect, const QImage& image);

// A font whose size is given in points of the page.
QFont reportFont(int points, bool bold = false, bool italic = false, const QString& family = QString());

} // namespace report
