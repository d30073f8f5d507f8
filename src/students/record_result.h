#pragma once

#include <functional>

namespace students {

// What an operation of the student, parent and kin records gives back: empty
// on success, or an error value carrying its number. Callers only ask
// isError(); a database failure has already been shown by then.
class RecordResult {
public:
    static constexpr int NotFound = 1002;
    static constexpr int UpdateFailed = 1003;
    static constexpr int InsertFailed = 1004;

    RecordResult() = default;
    static RecordResult error(int number) { return RecordResult(number); }

    bool isError() const { return m_number != 0; }
    int number() const { return m_number; }

private:
    explicit RecordResult(int number) : m_number(number) {}
    int m_number = 0;
};

// Runs the write of one operation for a caller without a transaction of its
// own: a database failure is shown with its description, any other failure
// (a value that cannot be written) is not, and both give the error `failure`.
RecordResult runShowingFailure(int failure, const std::function<void()>& write);

} // namespace students
