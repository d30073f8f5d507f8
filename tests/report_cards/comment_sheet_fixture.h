#pragma once

#include "report_card_fixture.h"
#include "report_cards/comment_sheet_form.h"

#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QtTest>

// What the tests of the two comment-sheet windows (the primary card and the
// reception report) read from and type into the shared window.
namespace commentsheettest {

// The comments the sheets' comment lists offer, ids out of sequence.
inline void seedComments()
{
    reportcardtest::exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES "
                                        "(1, 'Good work'), (2, 'Can do better'), (7, 'Loves stories')"));
}

// The grid as shown, "subject id|subject|comment|comment id" per row, the empty last row left out.
inline QStringList shownRows(const report_cards::CommentSheetForm& window)
{
    using report_cards::CommentSheetForm;
    QStringList rows;
    for (int row = 0; row < window.sheetRowCount(); ++row)
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(window.cellId(row, CommentSheetForm::SubjectIdColumn).toInt())
                    .arg(window.cellText(row, CommentSheetForm::SubjectColumn),
                         window.cellText(row, CommentSheetForm::CommentColumn))
                    .arg(window.cellId(row, CommentSheetForm::CommentColumn).toInt());
    return rows;
}

// The user enters a row's comment cell and picks the comment from the list over it.
inline void pickComment(report_cards::CommentSheetForm& window, int row, const QString& comment)
{
    window.flxGrid->setCurrentCell(row, report_cards::CommentSheetForm::CommentColumn);
    QVERIFY(window.cmbCell->isVisible());
    reportcardtest::pick(window.cmbCell, comment);
}

// The captions of the window's operation buttons, in order.
inline QStringList operationCaptions(const report_cards::CommentSheetForm& window)
{
    QStringList captions;
    for (const QPushButton* oprn : window.cmdOprn)
        captions << oprn->text();
    return captions;
}

// Whether each of the window's operation buttons is enabled, in order.
inline QList<bool> operationsEnabled(const report_cards::CommentSheetForm& window)
{
    QList<bool> enabled;
    for (const QPushButton* oprn : window.cmdOprn)
        enabled << oprn->isEnabled();
    return enabled;
}

} // namespace commentsheettest
