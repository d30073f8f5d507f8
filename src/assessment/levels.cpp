/*
 * Keeps the rows of the Levels table in one recordset and guards how they are written. Deleting
 * and saving run their checks and the write in one transaction under a lock, then announce the
 * change to the database object once the transaction is through. Moves on the recordset come back
 * to the window as MoveComplete, and a refused write comes back as false instead of an exception.
 * The static reads of Levels serve both these checks and the windows.
 */
#include "assessment/levels.h"

#include "academic/classes.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/failure.h"

#include <limits>

namespace assessment {

namespace {

const QString kPrimary = QStringLiteral("Primary");

} // namespace

// ---- clsLevels

clsLevels::clsLevels(db::Database& database, QObject* parent) : QObject(parent), m_database(database)
{
    adoPrimaryRS = std::make_unique<db::Recordset>(database, Levels::ListQuery().sql, QStringLiteral("Levels"),
                                                   QStringList{QStringLiteral("nLevelID")});
    // Set before open(), so no move is missed here. A window cannot connect to MoveComplete until
    // this constructor has returned, so it has to show the first row itself.
    adoPrimaryRS->onMoveComplete = [this] { emit MoveComplete(); };
    adoPrimaryRS->open();
}

// Defined here because the header only forward-declares db::Recordset, and unique_ptr needs the
// complete type to destroy it.
clsLevels::~clsLevels() = default;

bool clsLevels::EditingRecord() const
{
    return adoPrimaryRS->editPending();
}

int clsLevels::AbsolutePosition() const
{
    return adoPrimaryRS->absolutePosition();
}

void clsLevels::AddNew()
{
    adoPrimaryRS->addNew();
}

bool clsLevels::Delete()
{
    db::Database& database = m_database;
    // What names the level, in words; nothing once it is deleted.
    m_usedBy = adoPrimaryRS->writeInTransaction([&]() -> QStringList {
        // The level is locked before its users are looked for, so a class saved under the same
        // lock cannot slip in between the look and the delete. A list returned from here ends the
        // work before deleteCurrent() is reached. Without a current row there is no level to lock
        // or check.
        if (adoPrimaryRS->hasCurrentRow()) {
            const QVariant levelId = adoPrimaryRS->value(QStringLiteral("nLevelID"));
            academic::lockLevel(database, levelId.toInt());
            if (QStringList users = Levels::UsedBy(database, levelId); !users.isEmpty())
                return users;
        }
        adoPrimaryRS->deleteCurrent();
        return {};
    });
    if (!m_usedBy.isEmpty())
        return false;
    database.announceChange(QStringLiteral("Levels"));
    // The row after the deleted one is current now; past the end the last row is shown.
    if (adoPrimaryRS->eof() && adoPrimaryRS->recordCount() > 0) {
        ui::Beep();
        adoPrimaryRS->moveLast();
    }
    return true;
}

void clsLevels::Requery()
{
    emit DataMemberChanged(kPrimary);
}

bool clsLevels::Update()
{
    db::Database& database = m_database;
    // Read before the write, because the recordset no longer counts as adding once the row is
    // stored, and the move to the new row below still depends on it.
    const bool adding = adoPrimaryRS->addingNew();
    const QString levelId = QStringLiteral("nLevelID");
    const int shownId = adoPrimaryRS->value(levelId).toInt();
    const bool stored = adoPrimaryRS->writeInTransaction([&] {
        // The lock comes before the look for the name; otherwise two workstations could both find
        // the same name free and both store it.
        db::lockName(database, QStringLiteral("Levels.names"));
        if (Levels::NameTaken(database, adoPrimaryRS->value(QStringLiteral("vLevelName")).toString().trimmed(),
                              adding ? 0 : shownId))
            return false;
        // A new level's number is settled inside the transaction, with 32767, the largest qint16,
        // as its upper limit. An edited level keeps its number.
        if (adding)
            adoPrimaryRS->setValue(levelId, db::claimShownId(database, QStringLiteral("Levels"), levelId,
                                                             std::numeric_limits<qint16>::max(), shownId));
        adoPrimaryRS->update();
        return true;
    });
    if (!stored)
        return false;
    database.announceChange(QStringLiteral("Levels"));
    if (adding && !adoPrimaryRS->eof())
        adoPrimaryRS->moveLast();
    return true;
}

void clsLevels::Cancel()
{
    // Asked before cancelUpdate(), which ends the adding. The two steps have a try block each, so
    // a failed cancel does not keep the first row from being shown.
    const bool adding = adoPrimaryRS->addingNew();
    try {
        adoPrimaryRS->cancelUpdate();
    } catch (const std::exception&) {
    }
    try {
        if (adding && adoPrimaryRS->recordCount() > 0)
            adoPrimaryRS->moveFirst();
    } catch (const std::exception&) {
    }
}

void clsLevels::MoveFirst()
{
    adoPrimaryRS->moveFirst();
}

void clsLevels::MoveLast()
{
    adoPrimaryRS->moveLast();
}

void clsLevels::MoveNext()
{
    try {
        if (!adoPrimaryRS->eof())
            adoPrimaryRS->moveNext();
        // On the last of three rows the move runs past the end, beeps and comes back to row 3. An
        // empty table stays at its end without a beep.
        if (adoPrimaryRS->eof() && adoPrimaryRS->recordCount() > 0) {
            ui::Beep();
            adoPrimaryRS->moveLast();
        }
    } catch (const db::DbError& error) {
        ui::showFailure(error, QStringLiteral("LEVELS"), ui::MsgIcon::Critical);
    }
}

void clsLevels::MovePrevious()
{
    // The mirror of MoveNext(), but a database error is not caught here and goes on to the caller.
    if (!adoPrimaryRS->bof())
        adoPrimaryRS->movePrevious();
    if (adoPrimaryRS->bof() && adoPrimaryRS->recordCount() > 0) {
        ui::Beep();
        adoPrimaryRS->moveFirst();
    }
}

db::Recordset* clsLevels::GetDataMember(const QString& name) const
{
    return name == kPrimary ? adoPrimaryRS.get() : nullptr;
}

// ---- Levels

db::BoundQuery Levels::ListQuery()
{
    return {QStringLiteral("SELECT nLevelID, vLevelName FROM Levels ORDER BY nLevelID"), {}};
}

bool Levels::NameTaken(db::Database& database, const QString& name, int exceptId)
{
    QString sql = QStringLiteral("SELECT nLevelID FROM Levels WHERE name_key(rtrim(vLevelName)) = name_key(rtrim(?))");
    QVariantList params{name};
    // An edited level must not clash with itself: saving level 3 under its unchanged name adds
    // "nLevelID <> 3", so its own row is not found.
    if (exceptId != 0) {
        sql += QStringLiteral(" AND nLevelID <> ?");
        params << exceptId;
    }
    return database.scalar(sql, params).isValid();
}

QStringList Levels::UsedBy(db::Database& database, const QVariant& levelId)
{
    struct Users {
        const char* table;
        const char* words;
    };
    QStringList used;
    for (const Users& users : {Users{"Classes", "classes"}, Users{"ExamGrade", "grade bands"},
                               Users{"DirectorOfStudies", "directors of studies"}}) {
        const QString table = QLatin1String(users.table);
        // Table names cannot be bound as parameters, so the name is put into the text from the
        // fixed list above, while the level id is bound. The wording is fetched only for a table
        // that has at least one such row.
        if (database.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE nLevelID = ? LIMIT 1").arg(table), {levelId}).isValid())
            used << db::rowsInWords(database, table, QStringLiteral("nLevelID"), QLatin1String(users.words),
                                    QStringLiteral("r.nLevelID = ?"), {levelId});
    }
    return used;
}

QStringList Levels::ClassNames(db::Database& database, int levelId)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT sclassname FROM Classes WHERE nLevelID = ? ORDER BY nclassid"),
                                   {levelId});
    QStringList names;
    while (rows.next())
        names << rows.value(0).toString();
    return names;
}

} // namespace assessment

#include "moc_levels.cpp"
