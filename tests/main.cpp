// One test program for the whole tree: a real QApplication on the offscreen
// platform, and a dialog runner that answers instead of a person.
#include "app/app_root.h"
#include "app/startup.h"
#include "shared/localisation.h"
#include "support/test_dialogs.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Startup::Application app(argc, argv);
    QApplication::setApplicationName("Lumarind");
    AppRoot::instance();
    ::testing::InitGoogleTest(&argc, argv);
    // Tests compare with the built-in French texts, whatever the machine speaks.
    Localisation::setLanguage("fr");
    TestDialogs dialogs;
    Dialogs::installRunner(&dialogs);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestDialogs::Listener(&dialogs));
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReleaseModifiers);
    const int rc = RUN_ALL_TESTS();
    Dialogs::installRunner(nullptr);
    return rc;
}
