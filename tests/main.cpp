// The test program of the windows and the application: the whole program
// under test, its root made before any test.
#include "app/app_root.h"
#include "app/startup.h"
#include "support/test_program.h"

#include <QTest>
#include <QWindow>

namespace {

// A click or key with modifiers leaves them as the application's keyboard
// state until the next input event: every test ends with no key held.
class ReleaseModifiers : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QWindow nowhere;
        QTest::keyRelease(&nowhere, Qt::Key_Shift, Qt::NoModifier);
    }
};

} // namespace

int main(int argc, char** argv)
{
    return runTestProgram<Startup::Application>(argc, argv, [] {
        AppRoot::instance();
        ::testing::UnitTest::GetInstance()->listeners().Append(new ReleaseModifiers);
    });
}
