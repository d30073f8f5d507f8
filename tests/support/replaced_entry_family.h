// A window shows an entry of a list chosen; while it is open another
// workstation deletes that entry (nothing names it yet) and makes a new one,
// which the numbering gives the same number. The window's Save must then be
// refused in words naming both, nothing saved; the entry renamed meanwhile is
// the same entry and saves as one left alone does.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace db {
class Database;
}

namespace testsupport {

// A window open, showing the entry chosen; save clicks its Save; done closes
// what the save leaves open.
struct ShownEntryWindow {
    std::unique_ptr<QWidget> window;
    std::function<void()> save;
    std::function<void()> done = [] {};
};

// The list's entry the window shows, and what becomes of it meanwhile.
struct ShownEntryCase {
    std::function<void()> seed;
    std::function<void(ShownEntryWindow&)> show;
    QString table;
    QString keyColumn;
    int key = 0;
    // The new entry, given the number again (bound: the number).
    QString insertNew;
    // The entry renamed (bound: the number).
    QString rename;
    QString refusal;
    // The rows the save writes.
    QString written;
    // What the window says once it has saved; empty: nothing.
    QString saved = {};
    // What the other workstation takes away first, so that nothing names
    // the entry (bound: the number); empty: nothing.
    QString freed = {};
    // How many rows `written` counts once saved.
    int writtenRows = 1;
    // The other workstation's deletion and new entry, for a list not
    // numbered as db::nextId numbers (the pupils by admission number, the
    // copies by accession number); empty: the deletion and nextId.
    std::function<void(db::Database& other)> giveAgain = {};
};

// The other workstation deletes the pupil of admission number `number`, the
// largest, and admits AMA, given the largest number plus one: `number`
// again; `placed`, when given, writes her class row (bound: the number).
void givePupilAgain(db::Database& other, const QString& number, const QString& placed = {});

// Adds the rows "<name>, given again|renamed|unchanged" of each case name,
// sorted, as columns "family" and "meanwhile".
void addShownEntryRows(QStringList names);

// Runs one row: seeds, shows, lets the other workstation act as `meanwhile`
// says, saves and checks what the window said and what was written.
void checkSaveNamesShownEntry(const ShownEntryCase& row, const QString& meanwhile);

// A test of the windows of a folder: every case, by its name, run on a
// database a second connection shares, as each of the three rows of
// addShownEntryRows.
class ShownEntryTest : public QObject {
    Q_OBJECT
public:
    explicit ShownEntryTest(QHash<QString, ShownEntryCase> cases) : m_cases(std::move(cases)) {}

private slots:
    void init();
    void theSaveNamesTheEntryTheListShowed_data();
    void theSaveNamesTheEntryTheListShowed();

private:
    QHash<QString, ShownEntryCase> m_cases;
};

} // namespace testsupport
