#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A report that cannot be produced: a missing or unreadable report file, a
// selection the engine does not understand, or a failing query. The text is
// meant for the user; the calling window shows it in its own box.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description)
    {
    }
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

} // namespace report
