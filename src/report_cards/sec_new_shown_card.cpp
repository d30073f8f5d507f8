/*
 * Collects the class, term, assessment type and pupil chosen in a window's lists into one
 * ShownCard.
 */
#include "report_cards/sec_new_shown_card.h"

#include "platform/ui/shown_words.h"

namespace report_cards {

ShownCard secNewShownCard(const QComboBox* classes, const QComboBox* terms, const QComboBox* examTypes,
                          const QComboBox* pupils, const QString& admnNo)
{
    ShownCard shown;
    shown.entries = {ui::chosenEntry(classes, QStringLiteral("Classes")),
                     ui::chosenEntry(terms, QStringLiteral("Terms")),
                     ui::chosenEntry(examTypes, QStringLiteral("ExamTypes"))};
    // The caller passes the admission number, so only the pupil's words come from the list.
    shown.pupils = {{admnNo, ui::chosenEntryWords(pupils)}};
    return shown;
}

} // namespace report_cards
