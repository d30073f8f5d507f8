#include "support/exceptions_as_failures.h"

#include <QByteArray>
#include <QObject>
#include <QtTest>
#include <array>
#include <exception>
#include <memory>
#include <vector>
#include <utility>

namespace testsupport {

namespace {

using StaticCall = QMetaObject::Data::StaticMetacallFunction;

// A meta-object's own call function has no room for a pointer of ours: each
// copied meta-object takes one of these calls, which knows the original it
// stands for by its place. A test program runs one test class, whose chain of
// classes is short.
constexpr std::size_t kCatchingCalls = 8;
std::array<StaticCall, kCatchingCalls> originalCalls{};

void fail(const QByteArray& words)
{
    QTest::qFail(words.constData(), __FILE__, __LINE__);
}

template <std::size_t Place>
void catchingCall(QObject* object, QMetaObject::Call call, int index, void** arguments)
{
    const StaticCall original = originalCalls[Place];
    if (call != QMetaObject::InvokeMetaMethod) {
        original(object, call, index, arguments);
        return;
    }
    try {
        original(object, call, index, arguments);
    } catch (const std::exception& error) {
        fail(QByteArrayLiteral("An exception left the test: ") + error.what());
    } catch (...) {
        fail(QByteArrayLiteral("An exception of an unknown type left the test."));
    }
}

template <std::size_t... Places>
constexpr std::array<StaticCall, sizeof...(Places)> catchingCalls(std::index_sequence<Places...>)
{
    return {&catchingCall<Places>...};
}

constexpr std::array<StaticCall, kCatchingCalls> kCatchingCallsByPlace =
    catchingCalls(std::make_index_sequence<kCatchingCalls>());

} // namespace

const QMetaObject* metaObjectFailingOnExceptions(const QMetaObject* original)
{
    // QObject's own functions are no test's.
    if (!original || original == &QObject::staticMetaObject || !original->d.static_metacall)
        return original;
    static std::vector<std::pair<const QMetaObject*, std::unique_ptr<QMetaObject>>> copies;
    for (const auto& [from, copy] : copies)
        if (from == original)
            return copy.get();
    if (copies.size() == kCatchingCalls)
        qFatal("Too many test classes to catch their exceptions");
    const std::size_t place = copies.size();
    auto copy = std::make_unique<QMetaObject>(*original);
    originalCalls[place] = original->d.static_metacall;
    copy->d.static_metacall = kCatchingCallsByPlace[place];
    QMetaObject* copied = copies.emplace_back(original, std::move(copy)).second.get();
    // A test's base class may hold test functions too (the races of the code references).
    copied->d.superdata = metaObjectFailingOnExceptions(original->superClass());
    return copied;
}

} // namespace testsupport
