#pragma once

// The test programs hold several test classes each, one per source file; the
// program runs the one named by its first argument (the file's name), so each
// still runs alone in a process of its own, as ctest lists them.

#include "support/exceptions_as_failures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace testsupport {

using TestRunner = int (*)(int argc, char** argv);

// Declared with the other fixtures in test_support.h.
void initTestProgram();
void useOfficeScreen(const QString& folder);

// Files the test under the name of its source file (without folder or extension).
bool registerTest(const char* sourceFile, TestRunner run);

// A test of widgets runs in the prepared test program, as its windows do in the program.
template <typename TestClass>
int runWidgetTest(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ExceptionsAsFailures<TestClass> test;
    initTestProgram();
    return QTest::qExec(&test, argc, argv);
}

// A test of how windows fit the screen of a school office, 1366x768.
template <typename TestClass>
int runOfficeScreenTest(int argc, char** argv)
{
    QTemporaryDir folder;
    useOfficeScreen(folder.path());
    return runWidgetTest<TestClass>(argc, argv);
}

template <typename TestClass>
int runCoreTest(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ExceptionsAsFailures<TestClass> test;
    return QTest::qExec(&test, argc, argv);
}

template <typename TestClass>
int runTestWithoutApplication(int argc, char** argv)
{
    ExceptionsAsFailures<TestClass> test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace testsupport

#define SCHOOL_TEST_JOIN2(a, b) a##b
#define SCHOOL_TEST_JOIN(a, b) SCHOOL_TEST_JOIN2(a, b)
#define SCHOOL_TEST_REGISTER(runner, TestClass)                                                                  \
    [[maybe_unused]] static const bool SCHOOL_TEST_JOIN(schoolTestRegistered, __COUNTER__) =                     \
        testsupport::registerTest(__FILE__, &runner<TestClass>);

// In place of QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN.
#define SCHOOL_TEST_MAIN(TestClass) SCHOOL_TEST_REGISTER(testsupport::runWidgetTest, TestClass)
#define SCHOOL_TEST_OFFICE_SCREEN_MAIN(TestClass) SCHOOL_TEST_REGISTER(testsupport::runOfficeScreenTest, TestClass)
#define SCHOOL_TEST_GUILESS_MAIN(TestClass) SCHOOL_TEST_REGISTER(testsupport::runCoreTest, TestClass)
#define SCHOOL_TEST_APPLESS_MAIN(TestClass) SCHOOL_TEST_REGISTER(testsupport::runTestWithoutApplication, TestClass)
