/*
 * Translates a record-selection formula into a SQL condition with question marks and the list of
 * values to bind to them. The Lexer first cuts the whole formula into tokens, then the Parser
 * walks them by recursive descent, building the SQL from the inside out. Field names reach the SQL
 * only through the caller's resolver, and values only through the bound list, so no text of the
 * formula is copied into the SQL here. Whatever does not fit the language ends in a ReportError
 * that quotes the place; there is no partial result.
 */
#include "platform/report/selection_formula.h"

#include "platform/report/report_error.h"

#include <QDate>
#include <QList>
#include <QVariant>

namespace report {

namespace {

enum class TokenKind { Field, Value, Compare, And, Or, Open, Close, End };

// A token left untouched is an End token, which is what the lexer returns when the formula is used
// up.
struct Token {
    TokenKind kind = TokenKind::End;
    qsizetype start = 0; // where the token begins in the formula, for messages
    QString table;       // Field
    QString column;      // Field
    QString compare;     // Compare: the operator as SQL writes it
    QVariant value;      // Value: text, number or date
};

// Beyond this the formula is not one a window wrote, and recursion must stop
// before the stack does.
constexpr int MaxBracketDepth = 100;

// Enough of the formula to find the place, without filling the message box.
constexpr qsizetype MaxQuotedLength = 40;

// Blanks are collapsed before the length is measured, so line breaks in the formula neither count
// towards the limit nor split the message.
QString quoted(QString part)
{
    part = part.simplified();
    if (part.size() > MaxQuotedLength)
        part = part.left(MaxQuotedLength) + QStringLiteral("...");
    return QLatin1Char('"') + part + QLatin1Char('"');
}

// Being noreturn lets the callers end a branch here without returning a token.
[[noreturn]] void refuseNear(const QString& formula, qsizetype at)
{
    throw ReportError(QStringLiteral("The record selection could not be understood near %1.")
                          .arg(quoted(formula.mid(at))));
}

[[noreturn]] void refuseIncomplete(const QString& formula)
{
    const QString written = formula.trimmed();
    // Quotes the end of the formula, since the fault lies after its last word; the part is cut to
    // the limit beforehand, so quoted adds no dots.
    throw ReportError(QStringLiteral("The record selection is incomplete after %1.")
                          .arg(quoted(written.right(MaxQuotedLength))));
}

// Names are checked by hand rather than with QChar::isLetter, which would let
// any alphabet through to the SQL.
bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNamePart(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads the formula once from left to right. It keeps a reference to the text, which must outlive
// it; the Parser uses it as a temporary and keeps only the tokens.
class Lexer {
public:
    explicit Lexer(const QString& formula) : m_formula(formula) {}

    QList<Token> tokens()
    {
        QList<Token> result;
        // Each call of next moves forward, throws or returns End, so the loop ends. The list
        // therefore has exactly one End, as its last token, and the Parser relies on it as a stop.
        do
            result << next();
        while (result.last().kind != TokenKind::End);
        return result;
    }

private:
    // Past the end this gives a null character, which is no digit, name character or operator. The
    // reading loops stop on it and looking one character ahead needs no check of its own.
    QChar at(qsizetype position) const { return position < m_formula.size() ? m_formula.at(position) : QChar(); }
    QChar current() const { return at(m_pos); }

    void skipBlanks()
    {
        while (m_pos < m_formula.size() && m_formula.at(m_pos).isSpace())
            ++m_pos;
    }

    Token next()
    {
        skipBlanks();
        Token token;
        token.start = m_pos;
        if (m_pos >= m_formula.size())
            return token;
        const QChar c = current();
        if (c == u'{')
            return readField(token);
        if (c == u'\'')
            return readText(token);
        // A minus belongs to a number only when a digit follows directly: -5 is one token, while
        // "- 5" is refused, as the language has no arithmetic.
        if (isDigit(c) || (c == u'-' && isDigit(at(m_pos + 1))))
            return readNumber(token);
        if (isNameStart(c))
            return readWord(token);
        if (c == u'(' || c == u')') {
            ++m_pos;
            token.kind = c == u'(' ? TokenKind::Open : TokenKind::Close;
            return token;
        }
        if (c == u'<' || c == u'>' || c == u'=')
            return readCompare(token);
        refuseNear(m_formula, m_pos);
    }

    // Returns an empty text and stays where it is when no name starts here; the callers decide
    // whether that is an error.
    QString readName()
    {
        const qsizetype start = m_pos;
        if (!isNameStart(current()))
            return {};
        while (isNamePart(current()))
            ++m_pos;
        return m_formula.mid(start, m_pos - start);
    }

    // Blanks are not skipped between the braces, so "{ Students.sadmnno}" is refused. Errors point
    // at the opening brace, to quote the whole field and not just its tail.
    Token readField(Token& token)
    {
        ++m_pos;
        token.kind = TokenKind::Field;
        token.table = readName();
        if (token.table.isEmpty() || current() != u'.')
            refuseNear(m_formula, token.start);
        ++m_pos;
        token.column = readName();
        if (token.column.isEmpty() || current() != u'}')
            refuseNear(m_formula, token.start);
        ++m_pos;
        return token;
    }

    Token readText(Token& token)
    {
        QString text;
        ++m_pos;
        // For 'O''Brien' the apostrophe after O is followed by another, so one is kept and both
        // are passed over; the one after n is followed by something else and closes the text.
        for (;;) {
            if (m_pos >= m_formula.size())
                throw ReportError(QStringLiteral("A text in the record selection has no closing apostrophe near %1.")
                                      .arg(quoted(m_formula.mid(token.start))));
            const QChar c = m_formula.at(m_pos++);
            if (c != u'\'') {
                text += c;
            } else if (current() == u'\'') {
                text += c;
                ++m_pos;
            } else {
                break;
            }
        }
        token.kind = TokenKind::Value;
        token.value = text;
        return token;
    }

    Token readNumber(Token& token)
    {
        if (current() == u'-')
            ++m_pos;
        while (isDigit(current()))
            ++m_pos;
        bool decimal = false;
        // The point is taken only with a digit behind it, so in "5." it is left over and the check
        // below refuses the number.
        if (current() == u'.' && isDigit(at(m_pos + 1))) {
            decimal = true;
            ++m_pos;
            while (isDigit(current()))
                ++m_pos;
        }
        // "3x" or "1.2.3" is not a number followed by something else.
        if (isNamePart(current()) || current() == u'.')
            refuseNear(m_formula, token.start);
        const QString digits = m_formula.mid(token.start, m_pos - token.start);
        bool ok = false;
        token.kind = TokenKind::Value;
        // Only the chosen conversion runs and sets ok. A whole number too large for qlonglong
        // makes it false and is refused, not cut short.
        token.value = decimal ? QVariant(digits.toDouble(&ok)) : QVariant(digits.toLongLong(&ok));
        if (!ok)
            refuseNear(m_formula, token.start);
        return token;
    }

    Token readWord(Token& token)
    {
        const QString word = readName().toLower();
        if (word == u"and")
            token.kind = TokenKind::And;
        else if (word == u"or")
            token.kind = TokenKind::Or;
        else if (word == u"date")
            return readDate(token);
        else
            refuseNear(m_formula, token.start);
        return token;
    }

    // The rest of Date(y,m,d) after the word.
    Token readDate(Token& token)
    {
        // Each round reads the mark before a number and then the number: "(" in the first, a comma
        // in the other two. In Date(2026, 04, 01) the parts become 2026, 4 and 1; a missing number
        // leaves an empty text, which toInt refuses.
        int parts[3] = {};
        for (int i = 0; i < 3; ++i) {
            skipBlanks();
            if (current() != (i == 0 ? u'(' : u','))
                refuseNear(m_formula, token.start);
            ++m_pos;
            skipBlanks();
            const qsizetype start = m_pos;
            while (isDigit(current()))
                ++m_pos;
            bool ok = false;
            parts[i] = m_formula.mid(start, m_pos - start).toInt(&ok);
            if (!ok)
                refuseNear(m_formula, token.start);
        }
        skipBlanks();
        if (current() != u')')
            refuseNear(m_formula, token.start);
        ++m_pos;
        const QDate date(parts[0], parts[1], parts[2]);
        // Digits in the right places can still name no day, such as Date(2026,02,30).
        if (!date.isValid())
            throw ReportError(QStringLiteral("The record selection holds a date that does not exist: %1.")
                                  .arg(quoted(m_formula.mid(token.start, m_pos - token.start))));
        token.kind = TokenKind::Value;
        token.value = date;
        return token;
    }

    Token readCompare(Token& token)
    {
        const QChar first = m_formula.at(m_pos++);
        token.kind = TokenKind::Compare;
        token.compare = first;
        // Takes the longer operator where there is one, so <= is not read as < followed by =. For
        // "==" this gives two tokens, and the Parser refuses the second where it expects an
        // operand.
        if ((first == u'<' && (current() == u'=' || current() == u'>')) || (first == u'>' && current() == u'='))
            token.compare += m_formula.at(m_pos++);
        return token;
    }

    const QString& m_formula;
    qsizetype m_pos = 0;
};

// Recursive descent over the tokens; "and" binds tighter than "or".
class Parser {
public:
    // The lexer runs here, so a badly written token throws before parse is called. The formula and
    // both functions are held by reference and must live until parse has returned.
    Parser(const QString& formula, const FieldResolver& resolveField, const LooseTextTest& comparesLooseText)
        : m_formula(formula), m_tokens(Lexer(formula).tokens()), m_resolveField(resolveField),
          m_comparesLooseText(comparesLooseText)
    {
    }

    SqlCondition parse()
    {
        if (current().kind == TokenKind::End)
            return {};
        SqlCondition condition;
        condition.sql = parseOr(0);
        // parseOr stops at the first token it cannot use. A closing bracket left over gets its own
        // message; anything else, such as a second condition without "and", is refused by its
        // place.
        if (current().kind == TokenKind::Close)
            throw ReportError(QStringLiteral("The record selection closes a bracket that was not opened, near %1.")
                                  .arg(quoted(m_formula.mid(current().start))));
        if (current().kind != TokenKind::End)
            refuseNear(m_formula, current().start);
        condition.values = m_values;
        return condition;
    }

private:
    const Token& current() const { return m_tokens.at(m_next); }
    // Called only on a Compare token, and accept is never asked for End, so m_next cannot run past
    // the last token and current stays valid.
    const Token& take() { return m_tokens.at(m_next++); }

    bool accept(TokenKind kind)
    {
        if (current().kind != kind)
            return false;
        ++m_next;
        return true;
    }

    [[noreturn]] void refuseCurrent() const
    {
        if (current().kind == TokenKind::End)
            refuseIncomplete(m_formula);
        refuseNear(m_formula, current().start);
    }

    // A single condition stays bare, a list gets brackets: a=1 or b=2 and c=3, with the names
    // standing for fields, becomes (a = ? OR (b = ? AND c = ?)).
    static QString joined(const QStringList& conditions, const QString& keyword)
    {
        if (conditions.size() == 1)
            return conditions.first();
        return QLatin1Char('(') + conditions.join(QLatin1Char(' ') + keyword + QLatin1Char(' ')) + QLatin1Char(')');
    }

    QString parseOr(int depth)
    {
        QStringList conditions{parseAnd(depth)};
        while (accept(TokenKind::Or))
            conditions << parseAnd(depth);
        return joined(conditions, QStringLiteral("OR"));
    }

    QString parseAnd(int depth)
    {
        QStringList conditions{parseCondition(depth)};
        while (accept(TokenKind::And))
            conditions << parseCondition(depth);
        return joined(conditions, QStringLiteral("AND"));
    }

    QString parseCondition(int depth)
    {
        const qsizetype start = current().start;
        if (accept(TokenKind::Open)) {
            // The depth counts the brackets already open around this one, so 100 levels are
            // accepted and the 101st is refused.
            if (depth >= MaxBracketDepth)
                throw ReportError(QStringLiteral("The record selection has too many brackets inside one another."));
            const QString inner = parseOr(depth + 1);
            if (current().kind == TokenKind::End)
                throw ReportError(QStringLiteral("A bracket opened in the record selection is not closed: %1.")
                                      .arg(quoted(m_formula.mid(start))));
            if (!accept(TokenKind::Close))
                refuseCurrent();
            // The brackets of the formula are not copied, because joined has already put its own
            // around any list; doubled brackets around one comparison simply vanish.
            return inner;
        }
        // The left operand must be read before the right one, since each value joins the bound
        // list as it is read and the question marks are matched by position.
        Operand left = parseOperand();
        if (current().kind != TokenKind::Compare)
            refuseCurrent();
        const QString compare = take().compare;
        Operand right = parseOperand();
        const bool leftIsField = left.isField;
        const bool rightIsField = right.isField;
        // Two bare values would leave PostgreSQL guessing their types, and
        // compare nothing of the report.
        if (!leftIsField && !rightIsField)
            throw ReportError(QStringLiteral("The record selection compares two values without a field, near %1.")
                                  .arg(quoted(m_formula.mid(start))));
        // Loose text is compared with texts and fields only: a number or a
        // date has no trailing blanks, and rtrim of one fails on PostgreSQL.
        if ((left.looseText || right.looseText) && left.textLike() && right.textLike()) {
            // Both sides get the same treatment, the question mark included: a loose field against
            // 'Fiction ' becomes name_key(rtrim(field)) = name_key(rtrim(?)). The value itself is
            // bound unchanged, and the database has to provide name_key.
            left.sql = QStringLiteral("name_key(rtrim(%1))").arg(left.sql);
            right.sql = QStringLiteral("name_key(rtrim(%1))").arg(right.sql);
        }
        return left.sql + QLatin1Char(' ') + compare + QLatin1Char(' ') + right.sql;
    }

    struct Operand {
        QString sql;
        bool isField = false;
        bool isText = false;    // a text value
        bool looseText = false; // a field compared without regard to case and trailing blanks
        // A field counts whatever its type, as the resolver tells only its SQL, so a loose field
        // compared with any other field wraps both.
        bool textLike() const { return isField || isText; }
    };

    Operand parseOperand()
    {
        const Token& token = current();
        Operand operand;
        operand.isField = token.kind == TokenKind::Field;
        if (token.kind == TokenKind::Value) {
            // The value and its question mark are added together, which keeps their numbers equal.
            m_values << token.value;
            operand.isText = token.value.typeId() == QMetaType::QString;
            operand.sql = QStringLiteral("?");
            ++m_next;
            return operand;
        }
        if (!operand.isField)
            refuseCurrent();
        operand.sql = m_resolveField(token.table, token.column);
        // A blank expression would leave a hole in the SQL, so an unknown field stops the
        // translation here by name.
        if (operand.sql.trimmed().isEmpty())
            throw ReportError(QStringLiteral("The record selection uses the field {%1.%2}, which this report does not have.")
                                  .arg(token.table, token.column));
        // The test may be empty, and calling an empty std::function throws, so it is checked
        // first.
        operand.looseText = m_comparesLooseText && m_comparesLooseText(token.table, token.column);
        ++m_next;
        return operand;
    }

    const QString& m_formula;
    QList<Token> m_tokens;
    qsizetype m_next = 0;
    const FieldResolver& m_resolveField;
    const LooseTextTest& m_comparesLooseText;
    QVariantList m_values;
};

} // namespace

SqlCondition translateSelection(const QString& formula, const FieldResolver& resolveField)
{
    // The empty test makes each field compare exactly. The temporary made from {} lives until the
    // end of this statement, so the Parser's reference to it holds while parse runs.
    return Parser(formula, resolveField, {}).parse();
}

SqlCondition translateSelection(const QString& formula, const FieldResolver& resolveField,
                                const LooseTextTest& comparesLooseText)
{
    return Parser(formula, resolveField, comparesLooseText).parse();
}

} // namespace report
