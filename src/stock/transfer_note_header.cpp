/*
 * Supplies the parts that goods transfer note forms have in common: their settings, the top row of
 * the header and the display of a saved number. A form constructs TransferNoteHeader first,
 * creates its own fields, and calls finish once its note list exists, which places the widgets in
 * the grid.
 */
#include "stock/transfer_note_header.h"

#include "shell/signed_in_year.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace stock {

purchasing::StoresDocumentForm::Settings transferNoteSettings(const QString& caption, const QString& saveCaption,
                                                              const QString& deleteQuestion)
{
    purchasing::StoresDocumentForm::Settings s;
    s.caption = caption;
    s.title = QStringLiteral("Goods  Transfer Note");
    // The captions go by position, with the Save caption fourth.
    s.buttonCaptions = {QStringLiteral("New"), QStringLiteral("Edit"),   QStringLiteral("Delete"),
                        saveCaption,           QStringLiteral("Cancel"), QStringLiteral("Close")};
    s.deleteQuestion = deleteQuestion;
    s.deleteFailed = QStringLiteral("The transfer note was not deleted.");
    s.hideEmptyItemList = true;
    return s;
}

// The number box and date picker are only created here; finish lays them out. Qt owns them through
// the frame, and the grid through the given layout, so this struct deletes nothing.
TransferNoteHeader::TransferNoteHeader(QGroupBox* frame, QVBoxLayout* into) : frame(frame)
{
    grid = new QGridLayout;
    into->addLayout(grid);
    number = new QLineEdit(frame);
    number->setObjectName(QStringLiteral("txtGTNNo"));
    number->setReadOnly(true);
    number->setFixedWidth(90);
    date = shell::proposedDatePicker(frame);
    date->setObjectName(QStringLiteral("dtpGTN"));
}

// The list gets the same width as the number box beside it. Row 0 of the grid is used up to column
// 3, so the form's own fields belong in later rows.
void TransferNoteHeader::finish(QComboBox* noteList, const QString& numberLabel, const QString& dateLabel)
{
    noteList->setObjectName(QStringLiteral("dbcGTN"));
    noteList->setFixedWidth(90);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number);
    numberRow->addWidget(noteList);
    grid->addWidget(new QLabel(numberLabel, frame), 0, 0);
    grid->addLayout(numberRow, 0, 1);
    grid->addWidget(new QLabel(dateLabel, frame), 0, 2);
    grid->addWidget(date, 0, 3);
}

// Number 42 is shown as 000042; six digits is a minimum, so 1234567 appears in full.
void showSavedTransferNumber(QLineEdit* numberBox, int number, bool adding)
{
    if (adding)
        numberBox->setText(QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')));
}

} // namespace stock
