#include "platform/ui/date_typing.h"

#include "platform/ui/date_parts.h"
#include "platform/ui/message_box.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace ui {

namespace {

// The window whose date box was refused as a click took the focus from it. A
// Save, Update or OK taking the focus is the click, and it saves nothing: its
// press is stopped as one on a button that takes no focus is. Forgotten when
// the mouse button is let go.
QPointer<QWidget> refusedAsAClickLeftIt;

// The typing of one date into a box, from its first key until the box loses
// the focus, is clicked, or a key other than a digit, a letter or a separator
// is pressed.
class TypingRun : public QObject {
public:
    explicit TypingRun(QObject* box) : QObject(box) { setObjectName(QString::fromLatin1(kName)); }

    static TypingRun* find(const QDateTimeEdit& box)
    {
        return static_cast<TypingRun*>(box.findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
    }
    static TypingRun& of(QDateTimeEdit& box)
    {
        TypingRun* run = find(box);
        return run ? *run : *new TypingRun(&box);
    }

    bool active() const { return before.isValid(); }
    void end()
    {
        before = QDate();
        keys.clear();
        start = 0;
        lastPartDigits = 0;
        monthDigit = -1;
        monthLetters.clear();
    }
    // A new start: the focus came or went, or the box was clicked.
    void restart()
    {
        end();
        refused = false;
    }

    // The date the box held when the typing began.
    QDate before;
    // The digits, letters and separators typed since, and the part the first went to.
    QString keys;
    int start = 0;
    // Digits typed into the last part (the year) since the typing began.
    int lastPartDigits = 0;
    // The first digit, or the first letters, of a month typed into a month
    // shown by its name.
    int monthDigit = -1;
    QString monthLetters;
    // The typed date was refused: the keys typed after it were meant for it
    // and are dropped, until the box is entered or clicked again.
    bool refused = false;
    // The box was entered with a click: the click selects its first part.
    bool clickedIn = false;
    // Keys the run sends itself, which are not the user's.
    bool sending = false;

    // A day typed that waits for a later part: "31" typed into February
    // waits for its month, 29/02 typed before its year for the year. The box
    // meanwhile holds and shows the date it held before the typing, so that
    // whatever reads it gets a date the user gave, never one in another month.
    // It outlives the run (the user may go to the month with an arrow or a
    // click) and is settled when the box is left: the day typed in the month
    // and year meant, or a refusal.
    struct StandIn {
        // The date the box held before the typing, held and shown meanwhile.
        QDate held;
        // The day, month and year meant so far: those held, or those typed since.
        int day = 0;
        int month = 0;
        int year = 0;
        // A first digit of the day or of a month given as a number, kept here
        // for the digit after it instead of typed into the box, where the box
        // would take it as the whole part.
        QDateTimeEdit::Section digitPart = QDateTimeEdit::NoSection;
        int digit = 0;
    };
    std::optional<StandIn> standIn;

private:
    static constexpr const char* kName = "dateTypingRun";
};

QDateTimeEdit* boxOf(QObject* watched)
{
    auto* box = qobject_cast<QDateTimeEdit*>(watched);
    if (!box && qobject_cast<QLineEdit*>(watched))
        box = qobject_cast<QDateTimeEdit*>(watched->parent());
    return box;
}

int keyOf(QChar c)
{
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c.isLetter() && c.toUpper().unicode() >= 'A' && c.toUpper().unicode() <= 'Z')
        return Qt::Key_A + (c.toUpper().unicode() - 'A');
    switch (c.unicode()) {
    case '/': return Qt::Key_Slash;
    case '-': return Qt::Key_Minus;
    case '.': return Qt::Key_Period;
    case ' ': return Qt::Key_Space;
    default: return Qt::Key_unknown;
    }
}

// Types one character into the box as a key of the keyboard would; as the
// user's own key when `asTyped`, else as one the run sends itself.
void sendKey(QDateTimeEdit& box, QChar c, bool asTyped = false)
{
    TypingRun& run = TypingRun::of(box);
    const bool sending = run.sending;
    run.sending = !asTyped;
    QKeyEvent press(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&box, &release);
    TypingRun::of(box).sending = sending;
}

void selectPart(QDateTimeEdit& box, int index)
{
    box.setCurrentSectionIndex(index);
    box.setSelectedSection(box.sectionAt(index));
}

bool isComplete(const QDateTimeEdit& box, QDateTimeEdit::Section section)
{
    const int full = section == QDateTimeEdit::YearSection ? 4 : 2;
    return section != QDateTimeEdit::NoSection && box.sectionText(section).trimmed().size() >= full;
}

int fullWidth(QDateTimeEdit::Section section)
{
    return section == QDateTimeEdit::YearSection ? 4 : 2;
}

bool monthByName(const QDateTimeEdit& box)
{
    return box.displayFormat().contains(QLatin1String("MMM"));
}

// The date the box held before the typing began: the one a refusal keeps.
QDate heldDate(QDateTimeEdit& box)
{
    const TypingRun& run = TypingRun::of(box);
    if (run.standIn)
        return run.standIn->held;
    return run.before.isValid() ? run.before : box.date();
}

// The day as the box shows it, typed digits included before the box takes
// them as its date.
int dayShown(const QDateTimeEdit& box)
{
    const int typed = box.sectionText(QDateTimeEdit::DaySection).trimmed().toInt();
    return typed > 0 ? typed : box.date().day();
}

// The month and year the typing means so far.
std::pair<int, int> meantMonthAndYear(QDateTimeEdit& box)
{
    const TypingRun& run = TypingRun::of(box);
    if (run.standIn)
        return {run.standIn->month, run.standIn->year};
    return {box.date().month(), box.date().year()};
}

// The day the typing means so far: one waiting for a later part, or the day shown.
int meantDay(QDateTimeEdit& box)
{
    const TypingRun& run = TypingRun::of(box);
    return run.standIn ? run.standIn->day : dayShown(box);
}

// The box refuses a date the calendar does not have with a message, and goes
// back to the date it held before the typing began. The keys typed after a
// refusal in the middle of a date were meant for it and are dropped.
void refuse(QDateTimeEdit& box, const DateParts& typed, bool dropFollowingKeys = true)
{
    TypingRun& run = TypingRun::of(box);
    const QDate held = heldDate(box);
    run.standIn.reset();
    box.setDate(held);
    run.end();
    if (dropFollowingKeys)
        run.refused = true;
    selectPart(box, 0);
    MsgBox(QStringLiteral("%1 is not a date. The box keeps %2.").arg(dayMonthYearText(typed), box.text()),
           MsgButtons::Ok, MsgIcon::Exclamation, box.window()->windowTitle());
}

// The text of the part once the digit is typed into it.
QString partAfter(const QDateTimeEdit& box, const QLineEdit& edit, QDateTimeEdit::Section section, const QString& digit)
{
    const QString shown = box.sectionText(section);
    const bool wholeSelected = edit.hasSelectedText() && edit.selectedText() == shown;
    return (wholeSelected ? QString() : shown.trimmed()) + digit;
}

int indexOfPart(const QDateTimeEdit& box, QDateTimeEdit::Section section)
{
    for (int index = 0; index < box.sectionCount(); ++index)
        if (box.sectionAt(index) == section)
            return index;
    return -1;
}

void moveOnFrom(QDateTimeEdit& box, int index)
{
    if (index + 1 < box.sectionCount())
        selectPart(box, index + 1);
}

// The typing waits for a later part: the box holds, and shows again, the date
// it held before the typing (a digit of the day it was given goes).
TypingRun::StandIn& waitForLaterPart(QDateTimeEdit& box)
{
    TypingRun& run = TypingRun::of(box);
    if (!run.standIn) {
        const QDate shown = box.date();
        run.standIn = TypingRun::StandIn{heldDate(box), shown.day(), shown.month(), shown.year()};
    }
    box.setDate(run.standIn->held);
    return *run.standIn;
}

// The day typed whole: with the month and year meant it is the date, or it
// waits for them when their month lacks it. Day 00 is refused. False when
// refused.
bool takeDay(QDateTimeEdit& box, int day, bool moveOn)
{
    const int index = box.currentSectionIndex();
    const auto [month, year] = meantMonthAndYear(box);
    if (day == 0) {
        refuse(box, {0, month, year});
        return false;
    }
    if (QDate::isValid(year, month, day)) {
        TypingRun::of(box).standIn.reset();
        box.setDate(QDate(year, month, day));
    } else {
        TypingRun::StandIn& waiting = waitForLaterPart(box);
        waiting.day = day;
        waiting.digitPart = QDateTimeEdit::NoSection;
    }
    if (moveOn)
        moveOnFrom(box, index);
    return true;
}

// The month or year typed whole: a date the calendar does not have (31/02,
// 29/02 of a year that is not a leap year) is refused, and 29/02 typed
// before its year waits for the year typed after it. The other part is the
// one the typing means, not a month or year the box holds meanwhile. True
// when the box was given the part here; false leaves the key to it.
bool completeMonthOrYear(QDateTimeEdit& box, int typedMonth, int typedYear, bool yearTyped, bool setsPart,
                         bool moveOn = true)
{
    TypingRun& run = TypingRun::of(box);
    const int index = box.currentSectionIndex();
    const int day = meantDay(box);
    const std::optional<TypingRun::StandIn> standIn = run.standIn;
    if (standIn && yearTyped)
        typedMonth = standIn->month;
    else if (standIn)
        typedYear = standIn->year;
    if (QDate::isValid(typedYear, typedMonth, day)) {
        // The date is whole: the next one typed starts from it.
        if (yearTyped && run.start == 0)
            run.end();
        run.standIn.reset();
        if (!setsPart && !standIn)
            return false;
        box.setDate(QDate(typedYear, typedMonth, day));
    } else if (!yearTyped && day == 29 && typedMonth == 2
               && indexOfPart(box, QDateTimeEdit::YearSection) > index) {
        TypingRun::StandIn& waiting = waitForLaterPart(box);
        waiting.day = day;
        waiting.month = 2;
        waiting.year = typedYear;
        waiting.digitPart = QDateTimeEdit::NoSection;
    } else {
        refuse(box, {day, typedMonth, typedYear});
        return true;
    }
    if (moveOn)
        moveOnFrom(box, index);
    return true;
}

// A month typed whole, as a number or by its name; month 00 is refused.
// False when refused.
bool takeMonth(QDateTimeEdit& box, int month, bool moveOn)
{
    const int year = meantMonthAndYear(box).second;
    if (month == 0) {
        refuse(box, {meantDay(box), 0, year});
        return false;
    }
    completeMonthOrYear(box, month, year, false, true, moveOn);
    return !TypingRun::of(box).refused;
}

bool keepsDigit(QDateTimeEdit& box)
{
    const TypingRun* run = TypingRun::find(box);
    return run && run->standIn && run->standIn->digitPart != QDateTimeEdit::NoSection;
}

// A first digit kept for the one after it is its whole part ("3" the day 3,
// "1" January) when the typing of that part ends another way: a separator,
// moving about the box, a click. False when the date is refused.
bool takeKeptDigit(QDateTimeEdit& box, bool moveOn)
{
    if (!keepsDigit(box))
        return true;
    TypingRun::StandIn& waiting = *TypingRun::of(box).standIn;
    const QDateTimeEdit::Section part = waiting.digitPart;
    const int digit = waiting.digit;
    waiting.digitPart = QDateTimeEdit::NoSection;
    return part == QDateTimeEdit::DaySection ? takeDay(box, digit, moveOn) : takeMonth(box, digit, moveOn);
}

// A date left waiting for a later part is settled: the day typed in the
// month and year meant (a digit kept for the one after it taken as its whole
// part), or refused when that month has no such day. False when refused. A
// box given another date meanwhile by other means (the calendar) keeps it.
bool settleStandIn(QDateTimeEdit& box)
{
    TypingRun* run = TypingRun::find(box);
    if (!run || !run->standIn)
        return true;
    if (box.date() != run->standIn->held) {
        run->standIn.reset();
        return true;
    }
    TypingRun::StandIn meant = *run->standIn;
    if (meant.digitPart == QDateTimeEdit::DaySection)
        meant.day = meant.digit;
    else if (meant.digitPart == QDateTimeEdit::MonthSection)
        meant.month = meant.digit;
    const DateParts parts{meant.day, meant.month, meant.year};
    const QDate date(parts.year, parts.month, parts.day);
    if (!date.isValid()) {
        refuse(box, parts, false);
        return false;
    }
    run->standIn.reset();
    box.setDate(date);
    return true;
}

// A day the month meant does not have ("31" while the box shows November)
// waits for the month typed after it, the box holding its date meanwhile:
// the box would otherwise cut the day to the month's last, or take it in
// another month. Day 00 is refused.
bool typeDay(QDateTimeEdit& box, const QLineEdit& edit, const QString& digit)
{
    if (box.currentSection() != QDateTimeEdit::DaySection)
        return false;
    TypingRun& run = TypingRun::of(box);
    TypingRun::StandIn* waiting = run.standIn ? &*run.standIn : nullptr;
    const bool digitKept = waiting && waiting->digitPart == QDateTimeEdit::DaySection;
    // While a day waits the box shows the date held: a digit starts the day anew.
    const QString dayText = digitKept ? QString::number(waiting->digit) + digit
                            : waiting ? digit
                                      : partAfter(box, edit, QDateTimeEdit::DaySection, digit);
    const int day = dayText.toInt();
    const auto [month, year] = meantMonthAndYear(box);
    const int daysInMonth = QDate(year, month, 1).daysInMonth();
    if (dayText.size() == 1) {
        // A first digit that begins only days the month lacks ("3" in
        // February) would have the box take it as the day and move on at
        // once; while a day waits, a first digit typed into the box would
        // change the date it holds. Such a digit is kept for the one after it.
        const bool beginsLongerDays = day * 10 <= 31;
        if (beginsLongerDays && (waiting || day * 10 > daysInMonth)) {
            TypingRun::StandIn& kept = waitForLaterPart(box);
            kept.digitPart = QDateTimeEdit::DaySection;
            kept.digit = day;
            box.setSelectedSection(QDateTimeEdit::DaySection);
            return true;
        }
        if (!waiting)
            return false;
        takeDay(box, day, true);
        return true;
    }
    if (day > 31) {
        // No day begins so: the digit kept waits for another.
        if (!digitKept)
            return false;
        Beep();
        return true;
    }
    if (!waiting && day != 0 && day <= daysInMonth)
        return false;
    takeDay(box, day, true);
    return true;
}

// While a day waits for its month, the month's first digit is kept until the
// month is whole: given to the box, "1" would have it hold January while a
// second digit may follow.
bool typeWaitingMonth(QDateTimeEdit& box, int digit)
{
    TypingRun::StandIn& waiting = *TypingRun::of(box).standIn;
    int month = digit;
    if (waiting.digitPart == QDateTimeEdit::MonthSection) {
        month = waiting.digit * 10 + digit;
    } else if (digit <= 1) {
        waiting.digitPart = QDateTimeEdit::MonthSection;
        waiting.digit = digit;
        box.setSelectedSection(QDateTimeEdit::MonthSection);
        return true;
    }
    if (month > 12) {
        Beep();
        return true;
    }
    waiting.digitPart = QDateTimeEdit::NoSection;
    takeMonth(box, month, true);
    return true;
}

bool typeMonthOrYear(QDateTimeEdit& box, const QLineEdit& edit, const QString& digit)
{
    const QDateTimeEdit::Section section = box.currentSection();
    const bool month = section == QDateTimeEdit::MonthSection && !monthByName(box);
    const bool year = section == QDateTimeEdit::YearSection && box.displayFormat().contains(QLatin1String("yyyy"));
    if (!month && !year)
        return false;
    if (month && TypingRun::of(box).standIn)
        return typeWaitingMonth(box, digit.toInt());
    const QString text = partAfter(box, edit, section, digit);
    // A month's first digit above 1 is the whole month: the box takes it at once.
    const bool whole = month ? (text.size() == 2 || (text.size() == 1 && text.toInt() > 1)) : text.size() == 4;
    if (!whole)
        return false;
    const int typedMonth = month ? text.toInt() : box.date().month();
    const int typedYear = year ? text.toInt() : box.date().year();
    if (month && typedMonth == 0) {
        refuse(box, {meantDay(box), 0, meantMonthAndYear(box).second});
        return true;
    }
    if (typedMonth < 1 || typedMonth > 12 || typedYear < 1)
        return false;
    return completeMonthOrYear(box, typedMonth, typedYear, year, false);
}

// A month shown by its name ("Feb") takes its number too: "2", or "0" and
// "2"; a "1" waits for the digit or separator after it.
bool typeMonthNumber(QDateTimeEdit& box, QChar c)
{
    if (box.currentSection() != QDateTimeEdit::MonthSection || !monthByName(box))
        return false;
    TypingRun& run = TypingRun::of(box);
    const int first = run.monthDigit;
    int month = 0;
    if (c.isDigit()) {
        const int digit = c.digitValue();
        if (first < 0 && digit <= 1) {
            run.monthDigit = digit;
            return true;
        }
        month = first < 0 ? digit : first * 10 + digit;
    } else {
        if (first < 0)
            return false;
        month = first;
    }
    run.monthDigit = -1;
    if (month == 0) {
        refuse(box, {meantDay(box), 0, meantMonthAndYear(box).second});
        return true;
    }
    if (month > 12) {
        Beep();
        return true;
    }
    return completeMonthOrYear(box, month, box.date().year(), false, true);
}

// A month shown by its name takes the letters of its name too: once they
// name one month ("S", "Jun"), it is the month typed.
bool typeMonthLetter(QDateTimeEdit& box, QChar c)
{
    if (box.currentSection() != QDateTimeEdit::MonthSection || !monthByName(box))
        return false;
    TypingRun& run = TypingRun::of(box);
    run.monthDigit = -1;
    const QList<int> months = monthsBeginningWith(box, run.monthLetters + c);
    if (months.isEmpty()) {
        Beep();
        return true;
    }
    run.monthLetters += c;
    if (months.size() > 1)
        return true;
    run.monthLetters.clear();
    return completeMonthOrYear(box, months.first(), box.date().year(), false, true);
}

// A separator after a part the box moved on from by itself is dropped; any
// other is typed as the one the box's format has there ("/" in a box of
// "dd MMM yyyy" moves on as a blank would).
bool typeSeparator(QDateTimeEdit& box, const QLineEdit& edit, QChar c)
{
    // A digit kept for the one after it is the whole part; the box moves on.
    if (keepsDigit(box)) {
        takeKeptDigit(box, true);
        return true;
    }
    if (typeMonthNumber(box, c))
        return true;
    const int index = box.currentSectionIndex();
    if (index > 0 && edit.hasSelectedText() && edit.selectionStart() >= 1
        && edit.selectedText() == box.sectionText(box.currentSection())
        && isDateSeparator(edit.text().at(edit.selectionStart() - 1)))
        return true;
    const QChar own = separatorAfter(box, index);
    if (own.isNull() || own == c)
        return false;
    sendKey(box, own);
    return true;
}

// A typing begun in a later part ("2020" into the year clicked) turns out to
// be a whole date when it goes on past the last part: a separator after
// digits of the year, or a digit after a whole year.
bool goesPastTheLastPart(const QDateTimeEdit& box, const TypingRun& run, QChar c)
{
    if (run.start == 0 || box.currentSectionIndex() != box.sectionCount() - 1)
        return false;
    if (isDateSeparator(c))
        return run.lastPartDigits > 0;
    return c.isDigit() && run.lastPartDigits >= fullWidth(box.currentSection());
}

// Types the keys again from the first part, on the date held before them.
void retypeFromTheFirstPart(QDateTimeEdit& box, const QString& keys)
{
    TypingRun& run = TypingRun::of(box);
    const QDate before = heldDate(box);
    run.standIn.reset();
    run.end();
    box.setDate(before);
    selectPart(box, 0);
    run.before = before;
    for (const QChar c : keys) {
        if (TypingRun::of(box).refused)
            break;
        sendKey(box, c);
    }
}

// A text of digits, letters and date separators only: a date or parts of one.
bool isDateText(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit() && !c.isLetter() && !isDateSeparator(c))
            return false;
    return !text.isEmpty();
}

// A pasted date is taken whole, in the box's own form or as day, month and
// year with any separators; one the calendar does not have is refused as a
// typed one is. Parts of a date ("31" into the day) are taken as if typed.
// Another text is left to the box.
bool pasteDate(QDateTimeEdit& box)
{
    const QString pasted = QGuiApplication::clipboard()->text();
    const std::optional<DateParts> parts = datePartsOf(box, pasted);
    if (!parts) {
        if (!isDateText(pasted.trimmed()))
            return false;
        for (const QChar c : pasted.trimmed())
            sendKey(box, c, true);
        return true;
    }
    TypingRun& run = TypingRun::of(box);
    const QDate held = heldDate(box);
    run.standIn.reset();
    run.end();
    run.before = held;
    const QDate date(parts->year, parts->month, parts->day);
    if (!date.isValid()) {
        refuse(box, *parts);
        return true;
    }
    box.setDate(date);
    run.end();
    selectPart(box, 0);
    return true;
}

bool typeIntoDateBox(QDateTimeEdit& box, QLineEdit& edit, QChar c)
{
    TypingRun& run = TypingRun::of(box);
    if (run.refused)
        return true;
    // A box given another date meanwhile (by its window, the calendar) no
    // longer waits for the parts of the one typed before.
    if (run.standIn && box.date() != run.standIn->held)
        run.standIn.reset();
    if (!c.isDigit() && !c.isLetter() && !isDateSeparator(c))
        return false;
    if (!run.active()) {
        run.before = box.date();
        // A date typed over the whole text, or more than one part of it, starts at its first part.
        if (edit.hasSelectedText() && edit.selectedText() != box.sectionText(box.currentSection()))
            selectPart(box, 0);
        run.start = box.currentSectionIndex();
    }
    if (!run.sending) {
        if (goesPastTheLastPart(box, run, c)) {
            retypeFromTheFirstPart(box, run.keys + c);
            return true;
        }
        run.keys += c;
        if (c.isDigit() && box.currentSectionIndex() == box.sectionCount() - 1)
            ++run.lastPartDigits;
    }
    if (c.isLetter())
        return typeMonthLetter(box, c);
    run.monthLetters.clear();
    if (isDateSeparator(c))
        return typeSeparator(box, edit, c);
    // A part already complete takes no further digit: the digit starts it anew.
    if (!edit.hasSelectedText() && isComplete(box, box.currentSection()))
        box.setSelectedSection(box.currentSection());
    const QString digit(c);
    return typeDay(box, edit, digit) || typeMonthOrYear(box, edit, digit) || typeMonthNumber(box, c);
}

// A box of times: a part already complete takes no further digit, and a
// separator after a part the box moved on from is dropped.
bool typeIntoOtherBox(QDateTimeEdit& box, QLineEdit& edit, QChar c)
{
    if (c.isDigit()) {
        if (!edit.hasSelectedText() && isComplete(box, box.currentSection()))
            box.setSelectedSection(box.currentSection());
        return false;
    }
    if (c.isLetter() || box.currentSectionIndex() == 0 || !edit.hasSelectedText() || edit.selectionStart() < 1)
        return false;
    return edit.selectedText() == box.sectionText(box.currentSection()) && edit.text().at(edit.selectionStart() - 1) == c;
}

class DateTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (QDateTimeEdit* box = boxOf(watched)) {
                // Leaving the box settles a date left waiting for a later
                // part; a message box or another program taking the focus
                // is not the user leaving it.
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (event->type() == QEvent::FocusOut && reason != Qt::ActiveWindowFocusReason
                    && !settleStandIn(*box) && reason == Qt::MouseFocusReason)
                    refusedAsAClickLeftIt = box->window();
                TypingRun& run = TypingRun::of(*box);
                run.restart();
                run.clickedIn = event->type() == QEvent::FocusIn
                    && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            }
            return false;
        case QEvent::MouseButtonPress:
            // A click starts the typing anew, in the part clicked; a digit
            // kept for the one after it is its whole part.
            if (QDateTimeEdit* box = boxOf(watched)) {
                takeKeptDigit(*box, false);
                const bool clickedIn = TypingRun::of(*box).clickedIn;
                TypingRun::of(*box).restart();
                TypingRun::of(*box).clickedIn = clickedIn;
            }
            return false;
        case QEvent::MouseButtonRelease:
            refusedAsAClickLeftIt = nullptr;
            followClickIn(watched);
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        auto* box = qobject_cast<QDateTimeEdit*>(watched);
        auto* edit = box ? box->findChild<QLineEdit*>() : nullptr;
        if (!edit)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool dates = showsDayMonthYear(*box);
        if (key->matches(QKeySequence::Paste))
            return dates && pasteDate(*box);
        // Enter takes the date as it stands, and the arrows step from it: a
        // date left waiting for a later part is settled first, and the key
        // is dropped when it is refused.
        if (dates && takesTheDate(*key) && !settleStandIn(*box))
            return true;
        const QString typed = key->text();
        if (typed.size() != 1 || !typed.at(0).isPrint()) {
            if (!dates || TypingRun::of(*box).sending || isModifier(*key))
                return false;
            // A digit kept for the one after it is taken back by Backspace or
            // Delete, and is its whole part before any other key moves on.
            if (keepsDigit(*box)) {
                if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
                    TypingRun::of(*box).standIn->digitPart = QDateTimeEdit::NoSection;
                    return true;
                }
                if (!takeKeptDigit(*box, false))
                    return true;
            }
            // Moving about the box or taking characters back ends the typing.
            TypingRun::of(*box).end();
            return false;
        }
        return dates ? typeIntoDateBox(*box, *edit, typed.at(0)) : typeIntoOtherBox(*box, *edit, typed.at(0));
    }

private:
    static bool isModifier(const QKeyEvent& key)
    {
        switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            return true;
        default:
            return false;
        }
    }

    static bool takesTheDate(const QKeyEvent& key)
    {
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }

    // A box entered with a click starts, as one entered with Tab does, on its
    // first part selected: a whole date typed then replaces the shown one
    // instead of being refused digit by digit in the part clicked.
    static void followClickIn(QObject* watched)
    {
        QDateTimeEdit* box = boxOf(watched);
        if (!box || !TypingRun::of(*box).clickedIn)
            return;
        TypingRun::of(*box).clickedIn = false;
        if (box->sectionCount() > 0)
            selectPart(*box, 0);
    }
};

} // namespace

bool settleTypedDates(QWidget* window)
{
    bool taken = true;
    if (window && refusedAsAClickLeftIt == window) {
        refusedAsAClickLeftIt = nullptr;
        taken = false;
    }
    if (window)
        for (QDateTimeEdit* box : window->findChildren<QDateTimeEdit*>())
            taken = settleStandIn(*box) && taken;
    return taken;
}

void acceptTypedDates()
{
    static DateTyping* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new DateTyping(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace ui
