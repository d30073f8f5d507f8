#pragma once

#include "timetable/timetable_window.h"
#include "timetable_fixture.h"
#include "support/test_support.h"

#include <memory>

namespace timetabletest {

// The older timetable window on the small school, its messages caught; a test
// class holds it beside its QObject base, opens it in init() and closes it in cleanup().
class OldTimetableFixture {
protected:
    void openOnFreshSchool()
    {
        addFreshSchool();
        m_log = std::make_unique<testsupport::MessageLog>();
        m_window = std::make_unique<timetable::frmTimeTableold>();
    }
    void closeWindow()
    {
        m_window.reset();
        m_log.reset();
    }

    std::unique_ptr<testsupport::MessageLog> m_log;
    std::unique_ptr<timetable::frmTimeTableold> m_window;
};

} // namespace timetabletest
