#pragma once

#include "purchasing/stores_document_form.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QVBoxLayout;

namespace stock {

// The settings both goods transfer notes (of item particulars, of
// quantities) share, under the note's caption, Save caption and question
// before a delete.
purchasing::StoresDocumentForm::Settings transferNoteSettings(const QString& caption, const QString& saveCaption,
                                                              const QString& deleteQuestion);

// The header grid of a goods transfer note with its number box and date
// picker (txtGTNNo, dtpGTN), made before the note's own header fields so that
// Tab reaches them first.
struct TransferNoteHeader {
    TransferNoteHeader(QGroupBox* frame, QVBoxLayout* into);
    // Puts the number, with the list of the day's notes in its place for
    // Edit, and the date on the grid's first row under the note's labels.
    void finish(QComboBox* noteList, const QString& numberLabel, const QString& dateLabel);

    QGroupBox* frame = nullptr;
    QGridLayout* grid = nullptr;
    QLineEdit* number = nullptr;
    QDateEdit* date = nullptr;
};

// How a transfer note just saved shows its number: a new note's in six
// digits; an edited one keeps its number as shown.
void showSavedTransferNumber(QLineEdit* numberBox, int number, bool adding);

} // namespace stock
