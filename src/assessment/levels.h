#pragma once

#include "platform/db/bound_query.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace db {
class Database;
class Recordset;
}

namespace assessment {

// The data class behind the levels window: it holds the rows of Levels, which
// it hands out as its data member "Primary", and moves through and writes them.
class clsLevels : public QObject {
    Q_OBJECT
public:
    explicit clsLevels(db::Database& database, QObject* parent = nullptr);
    ~clsLevels() override;

    // True while the current row is being added or edited.
    bool EditingRecord() const;
    int AbsolutePosition() const;

    void AddNew();
    // Deletes the current row at once and goes on to the next, unless classes,
    // grade bands or directors of studies name it (looked for under the
    // level's lock inside the delete's transaction, which their saves take
    // too): false, with nothing deleted, when they do, and UsedBy() says
    // which, in words.
    bool Delete();
    // What kept the level at the last Delete ("classes: PRIMARY 1, PRIMARY 2"),
    // one entry a kind of row; empty when it went.
    const QStringList& UsedBy() const { return m_usedBy; }
    // The bound boxes fetch the data member again; the rows are not read again.
    void Requery();
    // Writes the pending row unless another level has its name, looked for
    // under the lock on the levels' names inside the write's transaction; a new
    // level keeps the number shown unless another workstation took it
    // meanwhile. A row just added becomes the current (last) row. False, with
    // nothing written, when the name is taken.
    bool Update();
    // Drops the pending row, whatever fails; after dropping a new row the first row is shown.
    void Cancel();
    void MoveFirst();
    void MoveLast();
    // Past the last row it beeps and stays there; a failure is shown here.
    void MoveNext();
    void MovePrevious();

    // "Primary" gives the rows; any other name nothing.
    db::Recordset* GetDataMember(const QString& name) const;

signals:
    void MoveComplete();
    void DataMemberChanged(const QString& name);

private:
    db::Database& m_database;
    std::unique_ptr<db::Recordset> adoPrimaryRS;
    QStringList m_usedBy;
};

// Reads on the Levels table that the windows ask for.
struct Levels {
    // nLevelID, vLevelName of every level in number order.
    static db::BoundQuery ListQuery();
    // Whether another level has this name (compared without regard to case
    // or trailing blanks, as the school's database always did); `exceptId`
    // is the level being edited, 0 for a new one.
    static bool NameTaken(db::Database& database, const QString& name, int exceptId);
    // Classes, grade bands and directors of studies keep their level by
    // number: those naming it, a kind of row an entry, in the words a
    // deletion's refusal names them (db::rowsInWords); empty when none does.
    static QStringList UsedBy(db::Database& database, const QVariant& levelId);
    // The names of the level's classes in class order.
    static QStringList ClassNames(db::Database& database, int levelId);
};

} // namespace assessment
