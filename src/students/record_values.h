#pragma once

#include <QVariant>
#include <stdexcept>

// How the values the record classes hold become bound values. A property is
// empty (never assigned, an invalid QVariant), null, or a value; null is
// written as SQL NULL, an empty text property as ''. A value that cannot
// become what its column holds throws ValueError before anything is written.
namespace students::values {

class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline bool isNull(const QVariant& value)
{
    return value.isValid() && value.isNull();
}
inline bool isEmpty(const QVariant& value)
{
    return !value.isValid();
}
// A name counts as given when it holds some text.
bool hasText(const QVariant& value);

QVariant sqlNull();

// A text column that is never null: null and empty give ''.
QVariant text(const QVariant& value);
// A text column: null gives NULL, empty gives ''.
QVariant textOrNull(const QVariant& value);
// A whole-number column: null, empty and blank give NULL.
QVariant wholeOrNull(const QVariant& value);
// A money or income column (NUMERIC(12,2)): null, empty and blank give NULL.
// Blanks between digits are dropped ("12 000"); the value is bound as exact text.
QVariant decimalOrNull(const QVariant& value);
// A date column: a date, or a text "dd/MM/yyyy" or "yyyy-MM-dd"; null, empty
// and blank give NULL.
QVariant dateOrNull(const QVariant& value);
// A 1/0 column: true, 1, -1, "1" give 1; false, 0, "0" give 0; null and empty give NULL.
QVariant bitOrNull(const QVariant& value);

} // namespace students::values
