#pragma once

#include "report_cards/shown_card.h"

#include <QString>

class QComboBox;

namespace report_cards {

// The class, term and assessment type of a newer secondary report card, and
// its pupil by the admission number the card is saved under, as the card's
// window (or its Work Habits window, whose lists are filled alike) shows
// them chosen. The pupils' list keeps each pupil's first name as the words
// compared (setWordsColumn), its text showing the admission number too.
ShownCard secNewShownCard(const QComboBox* classes, const QComboBox* terms, const QComboBox* examTypes,
                          const QComboBox* pupils, const QString& admnNo);

} // namespace report_cards
