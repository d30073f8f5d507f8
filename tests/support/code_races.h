#pragma once

#include "shell/mod_main.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace testsupport {

// Two workstations at once, one deleting a code of a list (a book category,
// a subject, a class) and the other saving a row that names it, for a column
// registered as naming the list's codes (db::registerCodeReference).
struct CodeRace {
    QString reference; // "table.column", as registered
    std::function<void()> seed;
    std::function<void()> save;
    std::function<void()> remove;
    // The save is refused by the reference the schema declares, not by the
    // program's own look naming the code (another program writes the rows,
    // or the program's path relies on the schema): in the same words.
    bool refusedBySchema = false;
    // The code both workstations act on.
    QVariant code = 7;
    // The rows the save writes naming the code.
    int namingRows = 1;
    // The save finds the code by its name inside its own transaction (a
    // report card's comment by its text): after the code's deletion it finds
    // none and writes no row naming it, which holds the promise as a refusal
    // does; a save that found the code before its deletion committed is
    // refused as any other.
    bool passesOverDeleted = false;
};

// Runs the race on a freshly emptied shared database, the deletion or the
// save first: the second to come must be refused in words (the deletion
// naming who uses the code, the save naming the code deleted), and no row may
// be left naming a deleted code. Gives what went wrong, empty when it held.
QString failureOfCodeRace(const CodeRace& race, bool deletionFirst);

// The races of the test program (tests/platform), one file each: the office's
// lists of codes; the school's structure (subjects, classes, divisions,
// groups, rooms, sections, levels); terms, exam types and staff; stores,
// purchasing, vehicles and fees.
QVector<CodeRace> listCodeRaces();
QVector<CodeRace> academicCodeRaces();
QVector<CodeRace> staffCodeRaces();
QVector<CodeRace> storesCodeRaces();
// Marks, report cards, the assessment setup, topics and plans, and students'
// discipline records.
QVector<CodeRace> reportsCodeRaces();

// Adds a row "<reference>, deletion first" and "<reference>, save first" for
// each race, with the columns "reference" (QString) and "deletionFirst" (bool).
void addCodeRaceRows(const QVector<CodeRace>& races);

// A save or deletion that shows its failure in a message box instead of
// throwing (it answers false), made to throw the box's text.
std::function<void()> throwingShown(const std::function<bool()>& work);

// The race of `races` covering `reference`, or null.
const CodeRace* codeRaceOf(const QVector<CodeRace>& races, const QString& reference);

// Deletions of a code as the windows make them. Through the record of a
// navigator window (Assessment Terms, the code lists of an id and a name):
std::function<void()> navigatorDeletes(const char* table, const char* key, int code = 7);
// through a bound window's recordset, on the row shown (Assessment Types,
// Comments, Groups, the discipline windows):
std::function<void()> recordsetDeletes(const char* table, const char* key, int code = 7);
// through a stores master's record, as its window deletes the row shown.
template <typename Record>
std::function<void()> storesDeletes(int code = 7)
{
    return [code] {
        Record record(modMain::gcnMain());
        if (!record.Find(code))
            throw std::runtime_error("the code to delete is not listed");
        record.Delete(code);
    };
}

// A test running each race of a list, deletion first and save first.
class CodeRaceTest : public QObject {
    Q_OBJECT
public:
    explicit CodeRaceTest(QVector<CodeRace> races) : m_races(std::move(races)) {}

private slots:
    void secondWorkstationIsRefused_data();
    void secondWorkstationIsRefused();

private:
    QVector<CodeRace> m_races;
};

} // namespace testsupport
