#include "platform/ui/date_typing.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

class DateTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* box = qobject_cast<QDateTimeEdit*>(watched);
        if (!box)
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const auto* edit = box->findChild<QLineEdit*>();
        if (typed.size() != 1 || !edit)
            return false;
        if (typed.at(0).isDigit())
            return typeDay(*box, *edit, typed);
        if (typed.at(0).isLetter() || box->currentSectionIndex() == 0 || !edit->hasSelectedText()
            || edit->selectionStart() < 1)
            return false;
        // The part the box moved on to is selected whole and follows this very separator.
        return edit->selectedText() == box->sectionText(box->currentSection())
            && edit->text().at(edit->selectionStart() - 1) == typed.at(0);
    }

private:
    // A day the shown month does not have ("31" while the box shows November)
    // is kept, in the next month that has it, for the month typed after it;
    // the box would otherwise cut it to the shown month's last day.
    static bool typeDay(QDateTimeEdit& box, const QLineEdit& edit, const QString& digit)
    {
        if (box.currentSection() != QDateTimeEdit::DaySection)
            return false;
        const QString shownDay = box.sectionText(QDateTimeEdit::DaySection);
        const bool wholeSelected = edit.hasSelectedText() && edit.selectedText() == shownDay;
        const QString dayText = (wholeSelected ? QString() : shownDay.trimmed()) + digit;
        const int day = dayText.toInt();
        const QDate shown = box.date();
        if (dayText.size() != 2 || day <= shown.daysInMonth() || day > 31)
            return false;
        QDate month(shown.year(), shown.month(), 1);
        while (month.daysInMonth() < day)
            month = month.addMonths(1);
        const int index = box.currentSectionIndex();
        box.setDate(QDate(month.year(), month.month(), day));
        if (index + 1 < box.sectionCount()) {
            box.setCurrentSectionIndex(index + 1);
            box.setSelectedSection(box.sectionAt(index + 1));
        }
        return true;
    }
};

} // namespace

void acceptTypedDates()
{
    static DateTyping* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new DateTyping(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace ui
