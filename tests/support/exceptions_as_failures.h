#pragma once

#include <QMetaObject>

namespace testsupport {

// QtTest notes an exception that leaves a test function as a failure and then
// throws it on, out of QTest::qExec: the test program aborts, the cases after
// it never run and the data row that threw goes unnamed. A test object made as
// ExceptionsAsFailures<TestClass> shows QtTest copies of its class's
// meta-objects whose calls catch what escapes: the case (or data row) fails
// with the exception's words, and the test goes on with the next one.
template <typename TestClass>
class ExceptionsAsFailures : public TestClass {
public:
    using TestClass::TestClass;
    const QMetaObject* metaObject() const override;
};

// The copy of `original` (and of its bases up to QObject) whose calls of the
// class's own functions catch the exceptions that escape them.
const QMetaObject* metaObjectFailingOnExceptions(const QMetaObject* original);

template <typename TestClass>
const QMetaObject* ExceptionsAsFailures<TestClass>::metaObject() const
{
    static const QMetaObject* const catching = metaObjectFailingOnExceptions(&TestClass::staticMetaObject);
    return catching;
}

} // namespace testsupport
