#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QString>
#include <QVariant>

namespace admission {

// A code table the admission window chooses from by name and stores by id.
struct CodeTable {
    QString table;
    QString idColumn;
    QString nameColumn;
};

// The code tables of the admission window.
namespace codes {
CodeTable religion();
CodeTable caste();
CodeTable category();
CodeTable profession();
CodeTable country();
CodeTable state();
CodeTable route();
CodeTable division();
} // namespace codes

// The lists the admission window fills and the look-ups behind its choices.
// Queries give an id column and a name column (the same column for lists of
// names only). Failures are thrown as db::DbError.
class AdmissionLists {
public:
    explicit AdmissionLists(db::Database& database) : m_database(database) {}

    // Every row of a code table (id, name), by id.
    static db::BoundQuery allOf(const CodeTable& codes);
    // The states of the country of that name (id, name).
    static db::BoundQuery statesOfCountry(const QString& countryName);
    // The class names, by class id (id, name).
    static db::BoundQuery classes();
    // The groups of the class of that name (id, name).
    static db::BoundQuery groupsOf(const QString& className);
    // The routes by name (id, name).
    static db::BoundQuery routes(db::Database& database);
    // The boarding points of the route of that name (id, name), in their order.
    static db::BoundQuery boardingPointsOf(const QString& routeName);

    // The id of the code of that name; 0 when there is none.
    int idByName(const CodeTable& codes, const QString& name) const;
    // The name of the code of that id; empty when there is none.
    QString nameById(const CodeTable& codes, const QVariant& id) const;
    // The boarding point of that name on the route; 0 when there is none.
    int boardingPointId(const QString& name, int routeId) const;
    QString boardingPointName(const QVariant& id) const;
    // The class of that name; throws db::DbError when there is none.
    int classIdByName(const QString& name) const;
    // Whether the school numbers new students itself (the AutoAdmnno setting).
    bool automaticNumbers() const;
    // The name of the class of that id; invalid when there is none.
    QVariant className(int classId) const;
    // Whether the class of that name is taught in groups; invalid when no class has the name.
    QVariant classHasGroups(const QString& className) const;

private:
    db::Database& m_database;
};

} // namespace admission
