#pragma once

#include "report_cards/report_card.h"

#include <QVector>

namespace report_cards {

// A new sheet's rows: the card's subject list (defaultCardSubjects), each
// row with its subject and teacher, the rest of it empty.
template <class Row>
QVector<Row> sheetRowsOfCardSubjects(const QVector<CardSubjectRow>& subjects)
{
    QVector<Row> rows;
    rows.reserve(subjects.size());
    for (const CardSubjectRow& subject : subjects) {
        Row row;
        static_cast<SubjectTeacher&>(row) = subject;
        rows.append(row);
    }
    return rows;
}

} // namespace report_cards
