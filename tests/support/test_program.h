#pragma once
// What both test programs do around their tests: a real QApplication on the
// offscreen platform, the built-in French texts, and a dialog runner that
// answers instead of a person. `setUp` runs once the application exists.

#include "shared/localisation.h"
#include "support/test_dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <functional>

template <class Application = QApplication>
int runTestProgram(int argc, char** argv, const std::function<void()>& setUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QApplication::setApplicationName("Lumarind");
    setUp();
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
