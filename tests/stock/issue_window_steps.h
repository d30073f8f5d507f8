#pragma once

// What the tests of the issue windows (items issued to staff, the kitchen's
// consumption notes) do in them.

#include "platform/ui/key_filter.h"
#include "stock/issue_window.h"
#include "support/table_widget_rows.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace issuesteps {

// Types the item code and presses Enter, then the quantity and Enter; in any
// stores document that takes its lines by quantity.
inline void enterLine(purchasing::StoresDocumentForm& w, const QString& code, const QString& qty)
{
    w.txtCode->setText(code);
    ui::typeKey(w.txtCode, 13);
    w.txtQty->setText(qty);
    ui::typeKey(w.txtQty, 13);
}

inline void enterLine(stock::IssueWindow& w, int code, const QString& qty)
{
    enterLine(w, QString::number(code), qty);
}

// The lines as the grid shows them: code, name, unit and quantity.
inline QStringList lines(const stock::IssueWindow& w)
{
    return testsupport::leadingCellRows(w.flxDetail, 4);
}

// Edit, then the issue of the date chosen from the list.
inline void chooseIssue(stock::IssueWindow& w, const QDate& date, int number)
{
    w.cmdOprn.editButton()->click();
    w.dtpStIssue->setDate(date);
    w.NoteListClicked(w.dbcNote->findData(number));
}

} // namespace issuesteps
