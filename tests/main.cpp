// One test program for the whole tree: a real QApplication on the offscreen
// platform, and a dialog runner that answers instead of a person.
#include "app/startup.h"
#include "shared/localisation.h"
#include "support/test_dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Startup::Application app(argc, argv);
    QApplication::setApplicationName("Lumarind");
    ::testing::InitGoogleTest(&argc, argv);
    // Tests compare with the built-in French texts, whatever the machine speaks.
    Localisation::setLanguage("fr");
    TestDialogs dialogs;
    Dialogs::installRunner(&dialogs);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestDialogs::Listener(&dialogs));
    const int rc = RUN_ALL_TESTS();
    Dialogs::installRunner(nullptr);
    return rc;
}
