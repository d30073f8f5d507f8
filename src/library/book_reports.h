#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace library {

// One row of the report window's check list: an id and its name.
struct ListedItem {
    int id = 0;
    QString name;
};

// An author of a book category, as the author list shows it.
struct CategoryAuthor {
    int id = 0;
    QString firstName;
    QString lastName; // empty when the author has none
};

// The names of the book categories, in the order the database gives them.
QStringList bookCategoryNames(db::Database& database);

// Every title, by id.
QVector<ListedItem> allTitles(db::Database& database);

// The authors of the titles of one category; the category is found whatever
// its case and trailing blanks.
QVector<CategoryAuthor> authorsOfCategory(db::Database& database, const QString& category);

// The titles of one category, each once; by one author when authorId is not 0.
QVector<ListedItem> titlesOfCategory(db::Database& database, const QString& category, int authorId);

// Every publisher, by id.
QVector<ListedItem> allPublishers(db::Database& database);

// This workstation's rows of the work tables the catalogue lists print: the
// ticked titles (tempbooks) or publishers (tempPublishers), replaced in one
// transaction.
void fillTempBooks(db::Database& database, const QVector<int>& titleIds);
void fillTempPublishers(db::Database& database, const QVector<int>& publisherIds);

// The report parameter that makes a library list read this workstation's
// rows of its work table: "@SessionId;<id>;TRUE".
QString sessionParameter(db::Database& database);

} // namespace library
