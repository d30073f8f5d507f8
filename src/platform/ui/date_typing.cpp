#include "platform/ui/date_typing.h"

#include <QCoreApplication>
#include <QFocusEvent>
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
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) {
            followClickIn(watched, event);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* box = qobject_cast<QDateTimeEdit*>(watched);
        if (!box)
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const auto* edit = box->findChild<QLineEdit*>();
        if (typed.size() != 1 || !edit)
            return false;
        if (typed.at(0).isDigit()) {
            // A part already complete takes no further digit: the digit starts it anew.
            if (!edit->hasSelectedText() && isComplete(*box, box->currentSection()))
                box->setSelectedSection(box->currentSection());
            return typeDay(*box, *edit, typed);
        }
        if (typed.at(0).isLetter() || box->currentSectionIndex() == 0 || !edit->hasSelectedText()
            || edit->selectionStart() < 1)
            return false;
        // The part the box moved on to is selected whole and follows this very separator.
        return edit->selectedText() == box->sectionText(box->currentSection())
            && edit->text().at(edit->selectionStart() - 1) == typed.at(0);
    }

private:
    static constexpr const char* kClickedInProperty = "dateTypingClickedIn";

    // A box entered with a click starts, as one entered with Tab does, on its
    // first part selected: a whole date typed then replaces the shown one
    // instead of being refused digit by digit in the part clicked.
    static void followClickIn(QObject* watched, QEvent* event)
    {
        // The box or its own text field, whichever the event came to.
        auto* box = qobject_cast<QDateTimeEdit*>(watched);
        if (!box && qobject_cast<QLineEdit*>(watched))
            box = qobject_cast<QDateTimeEdit*>(watched->parent());
        if (!box)
            return;
        if (event->type() == QEvent::FocusIn) {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                box->setProperty(kClickedInProperty, true);
            return;
        }
        if (!box->property(kClickedInProperty).toBool())
            return;
        box->setProperty(kClickedInProperty, false);
        if (box->sectionCount() > 0) {
            box->setCurrentSectionIndex(0);
            box->setSelectedSection(box->sectionAt(0));
        }
    }

    static bool isComplete(const QDateTimeEdit& box, QDateTimeEdit::Section section)
    {
        const int full = section == QDateTimeEdit::YearSection ? 4 : 2;
        return section != QDateTimeEdit::NoSection && box.sectionText(section).trimmed().size() >= full;
    }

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
