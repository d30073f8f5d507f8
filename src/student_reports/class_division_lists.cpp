/*
 * Fills two combo boxes that the caller creates and must keep alive, the classes and the divisions
 * of the class chosen, and turns a class name into its id.
 */
#include "student_reports/class_division_lists.h"

#include "academic/class_year_tables.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "student_reports/report_lists.h"

namespace student_reports {

ClassDivisionLists::ClassDivisionLists(ui::LookupCombo* classes, ui::LookupCombo* divisions, QString failureTitle)
    : m_classes(classes), m_divisions(divisions), m_failureTitle(std::move(failureTitle))
{
}

void ClassDivisionLists::LoadClasses()
{
    ui::runShowingFailure(
        [this] {
            m_classes->setSource(modMain::gcnMain(), ReportLists::Classes());
            m_classes->refill();
            // Comes after refill because a QComboBox that gains its first rows can choose one by
            // itself; index -1 takes that choice away again.
            m_classes->setCurrentIndex(-1);
        },
        m_failureTitle, ui::MsgIcon::Critical);
}

void ClassDivisionLists::LoadDivisions()
{
    const QString className = m_classes->currentText();
    // Leaves without touching the division box, so rows listed for an earlier class stay in it.
    if (className.isEmpty())
        return;
    ui::runShowingFailure(
        [&] {
            m_divisions->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery(modMain::gnYearId, className), 0, 0);
            m_divisions->refill();
            m_divisions->setCurrentIndex(-1);
        },
        m_failureTitle, ui::MsgIcon::Critical);
}

int classIdOf(const QString& className)
{
    // The trim serves this test only: "  " gives 0 without a lookup, while any other text reaches
    // LookupInt with its blanks.
    if (className.trimmed().isEmpty())
        return 0;
    return modMain::LookupInt(modMain::gcnMain(), QStringLiteral("Classes"), QStringLiteral("nClassID"), QStringLiteral("sClassName"),
                              className);
}

} // namespace student_reports
