#include "platform/ui/date_typing.h"

#include "platform/ui/message_box.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace ui {

namespace {

// The date a box held when the typing of a date into it began.
const char* const kDateBeforeTyping = "dateBeforeTyping";
// Set on a box whose typed date was refused: the keys typed after the
// refusal were meant for the date refused and are dropped, until the box
// has the focus again (the message box took it meanwhile).
const char* const kTypedDateRefused = "typedDateRefused";

QString dayMonthYear(int day, int month, int year)
{
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

class DateTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (auto* box = qobject_cast<QDateTimeEdit*>(watched)) {
                box->setProperty(kDateBeforeTyping, QVariant());
                box->setProperty(kTypedDateRefused, QVariant());
            }
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) {
            followClickIn(watched, event);
            return false;
        }
        if (event->type() == QEvent::FocusOut)
            return false;
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* box = qobject_cast<QDateTimeEdit*>(watched);
        if (!box)
            return false;
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return refusePastedDate(*box);
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const auto* edit = box->findChild<QLineEdit*>();
        if (typed.size() != 1 || !edit)
            return false;
        if (box->property(kTypedDateRefused).toBool())
            return typed.at(0).isPrint();
        if (typed.at(0).isDigit()) {
            if (!box->property(kDateBeforeTyping).isValid())
                box->setProperty(kDateBeforeTyping, box->date());
            // A part already complete takes no further digit: the digit starts it anew.
            if (!edit->hasSelectedText() && isComplete(*box, box->currentSection()))
                box->setSelectedSection(box->currentSection());
            return typeDay(*box, *edit, typed) || typeMonthOrYear(*box, *edit, typed);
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
        const QString dayText = sectionAfter(box, edit, QDateTimeEdit::DaySection, digit);
        const int day = dayText.toInt();
        const QDate shown = box.date();
        // A first digit that begins only days the shown month lacks ("3" while
        // the box shows February) would move the box on to the month at once;
        // it is typed in the next month that has such days, so that the second
        // digit follows it.
        const int leastDay = day * 10;
        if (dayText.size() == 1 && leastDay > shown.daysInMonth() && leastDay <= 31) {
            QDate month(shown.year(), shown.month(), 1);
            while (month.daysInMonth() < leastDay)
                month = month.addMonths(1);
            box.setDate(QDate(month.year(), month.month(), qMin(shown.day(), month.daysInMonth())));
            box.setSelectedSection(QDateTimeEdit::DaySection);
            return false;
        }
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

    // The text of the section once the digit is typed into it.
    static QString sectionAfter(const QDateTimeEdit& box, const QLineEdit& edit, QDateTimeEdit::Section section,
                                const QString& digit)
    {
        const QString shown = box.sectionText(section);
        const bool wholeSelected = edit.hasSelectedText() && edit.selectedText() == shown;
        return (wholeSelected ? QString() : shown.trimmed()) + digit;
    }

    static int sectionIndexOf(const QDateTimeEdit& box, QDateTimeEdit::Section section)
    {
        for (int index = 0; index < box.sectionCount(); ++index)
            if (box.sectionAt(index) == section)
                return index;
        return -1;
    }

    // A digit that completes the month or the year of a date the calendar
    // does not have (31/02, 29/02 of a year that is not a leap year) is
    // refused with a message, and the box goes back to the date it held
    // before the typing began; the box would otherwise keep its old date or
    // change only the month, without a word. 29/02 typed before its year is
    // kept, in the next leap year, for the year typed after it.
    static bool typeMonthOrYear(QDateTimeEdit& box, const QLineEdit& edit, const QString& digit)
    {
        const QDateTimeEdit::Section section = box.currentSection();
        const QString format = box.displayFormat();
        const bool month = section == QDateTimeEdit::MonthSection && format.contains(QLatin1String("MM"))
            && !format.contains(QLatin1String("MMM"));
        const bool year = section == QDateTimeEdit::YearSection && format.contains(QLatin1String("yyyy"));
        if (!month && !year)
            return false;
        const QString text = sectionAfter(box, edit, section, digit);
        if (text.size() != (month ? 2 : 4))
            return false;
        const QDate shown = box.date();
        const int typedMonth = month ? text.toInt() : shown.month();
        const int typedYear = year ? text.toInt() : shown.year();
        if (typedMonth < 1 || typedMonth > 12 || typedYear < 1)
            return false;
        if (QDate::isValid(typedYear, typedMonth, shown.day())) {
            // The date is whole: the next one typed starts from it.
            if (year)
                box.setProperty(kDateBeforeTyping, QVariant());
            return false;
        }
        const int index = box.currentSectionIndex();
        if (month && shown.day() == 29 && typedMonth == 2 && sectionIndexOf(box, QDateTimeEdit::YearSection) > index) {
            int leapYear = shown.year();
            while (!QDate::isLeapYear(leapYear))
                ++leapYear;
            box.setDate(QDate(leapYear, 2, 29));
            box.setCurrentSectionIndex(index + 1);
            box.setSelectedSection(box.sectionAt(index + 1));
            return true;
        }
        refuse(box, dayMonthYear(shown.day(), typedMonth, typedYear));
        return true;
    }

    // A pasted day, month and year (in the box's order, day first) that the
    // calendar does not have is refused as a typed one is; the box would
    // otherwise keep its date without a word.
    static bool refusePastedDate(QDateTimeEdit& box)
    {
        if (!box.displayFormat().startsWith(QLatin1String("dd/MM/yyyy")))
            return false;
        static const QRegularExpression dayMonthYearText(
            QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})\\s*$"));
        const QRegularExpressionMatch parts = dayMonthYearText.match(QGuiApplication::clipboard()->text());
        if (!parts.hasMatch())
            return false;
        const int day = parts.captured(1).toInt();
        const int month = parts.captured(2).toInt();
        const int year = parts.captured(3).toInt();
        if (day < 1 || month < 1 || month > 12 || QDate::isValid(year, month, day))
            return false;
        box.setProperty(kDateBeforeTyping, box.date());
        refuse(box, dayMonthYear(day, month, year));
        return true;
    }

    static void refuse(QDateTimeEdit& box, const QString& typed)
    {
        const QDate before = box.property(kDateBeforeTyping).toDate();
        if (before.isValid())
            box.setDate(before);
        box.setProperty(kDateBeforeTyping, QVariant());
        box.setProperty(kTypedDateRefused, true);
        box.setCurrentSectionIndex(0);
        box.setSelectedSection(box.sectionAt(0));
        MsgBox(QStringLiteral("%1 is not a date. The box keeps %2.").arg(typed, box.text()), MsgButtons::Ok,
               MsgIcon::Exclamation, box.window()->windowTitle());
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
